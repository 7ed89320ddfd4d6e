#pragma once
// The computer-controlled fighters. At its least: the companion control
// object that the battle state owns for the length of a battle.
class TNpcCtrl {};
