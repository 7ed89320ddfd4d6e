#pragma once
// The answer to the sect menu's question "寄信给全门派人员，每人每封信需花费门派的钱
// 一百两，确定要寄给全门派人员吗？" (its officer command "门派发信").
class Twb_StageCtrl;

// Yes opens a new sect letter to "全门派人员"; no does nothing.
void OnSectMailAnswer(Twb_StageCtrl& Stage, bool OK);
