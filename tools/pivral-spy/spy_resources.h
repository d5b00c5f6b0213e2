#pragma once
/* Ids of pivral-spy's resources and controls. Plain defines, so the resource
   compiler reads this file too. */
#define IDI_SPY 101

#define IDC_SPY_REPORT 100
#define IDC_SPY_COPY 101
#define IDC_SPY_FREEZE 102
#define IDC_SPY_COPIED 103
