// Local time, calendar time, sleeping and the main window's two timers.
#include <ctime>

#include "platform/win32/win32_platform.h"

namespace pivral::win32 {

namespace {

constexpr int kMonthStart[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DayOfYear(const SYSTEMTIME& t)
{
    const int month = t.wMonth >= 1 && t.wMonth <= 12 ? t.wMonth : 1;
    return kMonthStart[month - 1] + t.wDay + (month > 2 && IsLeapYear(t.wYear) ? 1 : 0);
}

}  // namespace

LocalTime Win32Platform::GetLocalTime()
{
    SYSTEMTIME t{};
    ::GetLocalTime(&t);
    LocalTime local;
    local.year = t.wYear;
    local.month = t.wMonth;
    local.day = t.wDay;
    local.hour = t.wHour;
    local.minute = t.wMinute;
    local.second = t.wSecond;
    local.millisecond = t.wMilliseconds;
    local.weekDay = t.wDayOfWeek;
    local.yearDay = DayOfYear(t);
    return local;
}

std::int64_t Win32Platform::GetCalendarTime()
{
    return static_cast<std::int64_t>(std::time(nullptr));
}

void Win32Platform::Sleep(int milliseconds)
{
    // A negative delay converted to DWORD would be nearly 50 days, and
    // INFINITE (-1) never returns: below 0 counts as 0.
    ::Sleep(milliseconds < 0 ? 0 : static_cast<DWORD>(milliseconds));
}

void Win32Platform::SetTimer(TimerId id, int milliseconds)
{
    HWND main = MainHwnd();
    if (!main)
        return;
    // The engine's sums saturate but can fall below 1 (a negative SLEEP);
    // arm the timer with 1 millisecond then, rather than hand the system a
    // huge unsigned value.
    const UINT elapse = milliseconds < 1 ? 1u : static_cast<UINT>(milliseconds);
    ::SetTimer(main, static_cast<UINT_PTR>(id), elapse, nullptr);
}

void Win32Platform::KillTimer(TimerId id)
{
    if (HWND main = MainHwnd())
        ::KillTimer(main, static_cast<UINT_PTR>(id));
}

}  // namespace pivral::win32
