#pragma once
// The sect window's question "寄信给全门派人员，每人每封信需花费门派的钱一百两，
// 确定要寄给全门派人员吗？", at its least until sects are built: its answer.
class Twb_StageCtrl;

// Yes opens a new sect letter to "全门派人员"; no does nothing.
void AnswerSectMail(Twb_StageCtrl& Stage, bool OK);
