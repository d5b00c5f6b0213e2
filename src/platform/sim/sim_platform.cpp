/*
 * Implements the simulated desktop's own platform calls on a virtual clock. Scheduled desktop
 * events wait in a time-sorted queue that AdvanceTo drains, and Sleep moves the clock forward.
 * Timers are only stored with their due times, which NextTimer reports. Message and input boxes
 * draw from one shared FIFO of scripted answers, and a missing or unusable answer makes the box
 * fail and calls onNoAnswer. Window calls go to the desktop, while shows, posted messages and
 * boxes are also logged with the virtual time.
 */
#include "platform/sim/sim_platform.h"

#include <algorithm>
#include <cstdio>

#include "base/messages.h"
#include "base/text.h"

namespace pivral {

namespace {

// Days since 1970-01-01 to a civil date, for the simulated local time.
void CivilFromDays(std::int64_t days, int& year, int& month, int& day)
{
    // Worked example: days 0 gives era 4, dayOfEra 135080, yearOfEra 369, dayOfYear 306 and
    // monthIndex 10. That yields day 1, month 1 and year 369 + 1600 + 1 = 1970.
    days += 719468;
    // Negative day counts are shifted down before dividing, so the era rounds toward minus
    // infinity rather than toward zero.
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const std::int64_t dayOfEra = days - era * 146097;
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t monthIndex = (5 * dayOfYear + 2) / 153;
    day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
    month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
    year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
}

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DayOfYear(int year, int month, int day)
{
    static const int kDaysBefore[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    // March 1 in a leap year is 59 + 1 + 1 = 61; January and February never get the extra day.
    return kDaysBefore[month - 1] + day + (month > 2 && IsLeapYear(year) ? 1 : 0);
}

// Index 0 is a placeholder, so ids 1 to 12 index the table directly.
const char* const kStringTable[] = {
    "",
    PIVRAL_TEXT_1, PIVRAL_TEXT_2, PIVRAL_TEXT_3, PIVRAL_TEXT_4, PIVRAL_TEXT_5,  PIVRAL_TEXT_6,
    PIVRAL_TEXT_7, PIVRAL_TEXT_8, PIVRAL_TEXT_9, PIVRAL_TEXT_10, PIVRAL_TEXT_ERROR_TITLE,
    PIVRAL_TEXT_12,
};

struct ButtonWord {
    const char* word;
    int id;
};

const ButtonWord kButtonWords[] = {
    {"OK", 1}, {"CANCEL", 2}, {"ABORT", 3}, {"RETRY", 4},     {"IGNORE", 5},
    {"YES", 6}, {"NO", 7},    {"TRYAGAIN", 10}, {"CONTINUE", 11},
};

// The buttons each button set of the style's low four bits offers.
bool OffersButton(unsigned style, int id)
{
    static const std::vector<int> kSets[] = {
        {1}, {1, 2}, {3, 4, 5}, {6, 7, 2}, {6, 7}, {4, 2}, {2, 10, 11},
    };
    // Only the low four bits pick the set. Style 0x24 gives set 4, which offers YES and NO only.
    const unsigned set = style & 0xFu;
    if (set >= sizeof kSets / sizeof kSets[0]) return true;  // a set we do not model
    return std::find(kSets[set].begin(), kSets[set].end(), id) != kSets[set].end();
}

// A button word, checked against the box's buttons, or any id in decimal
// (which lets a test force results no real box offers, such as 0).
bool ButtonFromAnswer(const std::string& answer, unsigned style, int& id)
{
    // At most nine digits, so std::stoi cannot overflow an int. A decimal id skips the
    // OffersButton check.
    if (!answer.empty() && answer.size() <= 9 && answer.find_first_not_of("0123456789") == std::string::npos) {
        id = std::stoi(answer);
        return true;
    }
    for (const ButtonWord& button : kButtonWords) {
        if (EqualsIgnoringCase(answer, button.word)) {
            id = button.id;
            // A known word the box lacks still sets id but returns false.
            return OffersButton(style, id);
        }
    }
    // Anything else, including an unknown word, is rejected.
    return false;
}

std::string Hex(unsigned value)
{
    char text[16];
    // Sixteen bytes hold "0x", eight hex digits of a 32-bit value and the terminator.
    std::snprintf(text, sizeof text, "0x%X", value);
    return text;
}

}  // namespace

SimPlatform::SimPlatform()
{
    // The main window must exist before its Edit status view can be added as a child; the main and
    // splash windows start hidden.
    mainWindow_ = AddWindow("Compiled Pivral v2.64 Script.", "Pivral", false);
    statusView_ = AddControl(mainWindow_, "", "Edit");
    splashWindow_ = AddWindow("", "Pivral - Splash", false);
}

// --- Building the desktop.

void SimPlatform::Schedule(SimDesktopEvent event)
{
    if (event.kind == SimDesktopEvent::Kind::Appear) {
        // Until it appears the window is not on the desktop.
        if (SimWindow* window = Window(event.window)) window->exists = false;
    }
    // upper_bound puts the event after others with the same time, so events due together apply in
    // the order they were scheduled.
    auto at = std::upper_bound(pending_.begin(), pending_.end(), event.time,
                               [](std::int64_t time, const SimDesktopEvent& e) { return time < e.time; });
    pending_.insert(at, std::move(event));
    // An event at or before the current time is applied before Schedule returns.
    AdvanceTo(now_);  // events due now happen at once
}

void SimPlatform::ApplyEvent(const SimDesktopEvent& event)
{
    // Events for an unknown handle are dropped.
    SimWindow* window = Window(event.window);
    if (window == nullptr) return;
    const std::string& name = window->title;
    switch (event.kind) {
    case SimDesktopEvent::Kind::Appear:
        window->exists = true;
        desktop.BringToTop(event.window);
        Trace("window appears: " + name);
        break;
    case SimDesktopEvent::Kind::Activate:
        SetForeground(event.window);
        Trace("window becomes active: " + name);
        break;
    case SimDesktopEvent::Kind::Close:
        CloseWindow(event.window);
        Trace("window closes: " + name);
        break;
    case SimDesktopEvent::Kind::Show:
        window->visible = true;
        Trace("window shown: " + name);
        break;
    case SimDesktopEvent::Kind::Hide:
        window->visible = false;
        Trace("window hidden: " + name);
        break;
    case SimDesktopEvent::Kind::Retitle:
        // Traced before the assignment, because name refers to window->title and would otherwise
        // already show the new title.
        Trace("window retitled: " + name + " -> " + event.text);
        window->title = event.text;
        break;
    }
}

// --- The virtual clock.

void SimPlatform::AdvanceTo(std::int64_t time)
{
    while (!pending_.empty() && pending_.front().time <= time) {
        // Copied before the erase, since erase invalidates the reference to the front element.
        const SimDesktopEvent event = pending_.front();
        pending_.erase(pending_.begin());
        // The clock never moves back, so an event scheduled in the past is applied at the current
        // time.
        if (event.time > now_) now_ = event.time;
        ApplyEvent(event);
    }
    // An earlier target time applies the due events but leaves now_ unchanged.
    if (time > now_) now_ = time;
}

std::optional<std::pair<std::int64_t, TimerId>> SimPlatform::NextTimer() const
{
    std::optional<std::pair<std::int64_t, TimerId>> next;
    for (const auto& [id, due] : timers_) {
        // Strict less-than keeps the first of equal due times in map order, which is the smallest
        // id.
        if (!next || due < next->first) next = std::make_pair(due, id);
    }
    return next;
}

void SimPlatform::Trace(const std::string& what)
{
    if (trace) trace(now_, what);
}

// --- Environment and clipboard.

bool SimPlatform::GetEnvironmentVariable(std::string_view name, std::string& value)
{
    // The case-insensitive map lets "Path" find a variable set as "PATH".
    const auto found = environment_.find(name);
    if (found == environment_.end()) return false;
    value = found->second.second;
    return true;
}

void SimPlatform::SetEnvironmentVariable(std::string_view name, std::string_view value)
{
    const auto found = environment_.find(name);
    if (found == environment_.end()) {
        // New entries are keyed by the folded name and keep the spelling given.
        environment_.emplace(FoldedAscii(name), std::make_pair(std::string(name), std::string(value)));
        return;
    }
    // In place: the buffers are reused, and the name mostly stays as it was.
    if (found->second.first != name) found->second.first.assign(name);
    found->second.second.assign(value);
}

bool SimPlatform::IsClipboardTextAvailable() { return clipboard_.has_value(); }

bool SimPlatform::GetClipboardText(std::string& text, std::size_t maxLength)
{
    // With clipboardFails, IsClipboardTextAvailable still reports text while reads fail.
    if (!clipboard_ || clipboardFails) return false;
    // substr truncates to maxLength and accepts a maxLength past the end of the text.
    text = clipboard_->substr(0, maxLength);
    return true;
}

void SimPlatform::SetClipboardText(std::string_view text)
{
    clipboard_ = std::string(text);
    Trace("clipboard set");
}

// --- Clock and timers.

LocalTime SimPlatform::GetLocalTime()
{
    // A start time that is a multiple of 86400 with now_ 90500 gives 00:01:30 and millisecond 500.
    const std::int64_t milliseconds = startTime_ * 1000 + now_;
    std::int64_t seconds = milliseconds / 1000;
    std::int64_t days = seconds / 86400;
    std::int64_t secondOfDay = seconds % 86400;
    // seconds % 86400 is negative before 1970, so a day is borrowed to keep the hour within 0 to
    // 23.
    if (secondOfDay < 0) {
        secondOfDay += 86400;
        --days;
    }
    LocalTime time;
    CivilFromDays(days, time.year, time.month, time.day);
    time.hour = static_cast<int>(secondOfDay / 3600);
    time.minute = static_cast<int>(secondOfDay / 60 % 60);
    time.second = static_cast<int>(secondOfDay % 60);
    time.millisecond = static_cast<int>(milliseconds % 1000);
    // Adding 11 keeps the sum non-negative, because days % 7 is at least -6. Days 0 gives 4, and
    // days -1 gives 3.
    time.weekDay = static_cast<int>(((days % 7) + 11) % 7);  // 1970-01-01 was a Thursday
    time.yearDay = DayOfYear(time.year, time.month, time.day);
    return time;
}

// Whole seconds only: now_ of 1999 adds 1.
std::int64_t SimPlatform::GetCalendarTime() { return startTime_ + now_ / 1000; }

void SimPlatform::Sleep(int milliseconds)
{
    // Zero and negative durations leave the clock unchanged. Desktop events that fall due are
    // applied, but timers are not fired here.
    if (milliseconds > 0) AdvanceTo(now_ + milliseconds);
}

void SimPlatform::SetTimer(TimerId id, int milliseconds)
{
    // At least 1 ms, so a zero-delay timer is never due at the moment it was set. Setting an armed
    // id again replaces its due time.
    timers_[id] = now_ + std::max(milliseconds, 1);
}

void SimPlatform::KillTimer(TimerId id) { timers_.erase(id); }

// --- Windows.

WindowHandle SimPlatform::GetForegroundWindow() { return desktop.GetForegroundWindow(); }

void SimPlatform::EnumWindows(WindowCallback callback, void* context) { desktop.EnumWindows(callback, context); }

void SimPlatform::EnumChildWindows(WindowHandle parent, WindowCallback callback, void* context)
{
    desktop.EnumChildWindows(parent, callback, context);
}

bool SimPlatform::IsWindowVisible(WindowHandle window) { return desktop.IsWindowVisible(window); }

std::string SimPlatform::GetWindowText(WindowHandle window, int maxCount)
{
    return desktop.GetWindowText(window, maxCount);
}

WindowHandle SimPlatform::FindWindow(std::string_view className, std::string_view title)
{
    return desktop.FindWindow(className, title);
}

void SimPlatform::PostMessage(WindowHandle window, unsigned message, std::uintptr_t wParam, std::intptr_t lParam)
{
    postedMessages_.push_back(SimPostedMessage{window, message, wParam, lParam});
    Trace("message " + std::to_string(message) + " (" + std::to_string(wParam) + ") posted");
    // Every message is recorded, but only a close request has an effect.
    if (message != msg::kClose) return;
    // A close for the main window is only flagged, to wait for DeliverPostedMessages, so repeated
    // posts collapse into one. Other windows get the request at once.
    if (window == mainWindow_) mainWindowClosePosted_ = true;
    else CloseOnRequest(window);
}

void SimPlatform::DeliverPostedMessages()
{
    if (!mainWindowClosePosted_) return;
    // Cleared before the request, so a close posted while it runs stays pending for the next
    // delivery.
    mainWindowClosePosted_ = false;
    CloseOnRequest(mainWindow_);
}

void SimPlatform::ShowWindow(WindowHandle window, int command)
{
    // Logged with the virtual time before the desktop acts on it.
    showCalls_.push_back(SimShowCall{now_, window, command});
    desktop.ShowWindow(window, command);
}

void SimPlatform::SetWindowText(WindowHandle window, std::string_view text) { desktop.SetWindowText(window, text); }

void SimPlatform::MoveWindow(WindowHandle window, int x, int y, int width, int height)
{
    desktop.MoveWindow(window, x, y, width, height);
}

void SimPlatform::InvalidateWindow(WindowHandle) {}

// --- Dialogs and the runner's windows.

bool SimPlatform::TakeAnswer(std::string& answer)
{
    if (answers_.empty()) return false;
    // Message and input boxes take answers from the same queue, in order.
    answer = std::move(answers_.front());
    answers_.pop_front();
    return true;
}

void SimPlatform::RunOutOfAnswers(const std::string& reason)
{
    noAnswerReason_ = reason;
    Trace(reason);
    // onNoAnswer is optional; without it the run goes on past the failed box.
    if (onNoAnswer) onNoAnswer();
}

int SimPlatform::MessageBox(WindowHandle owner, std::string_view text, std::string_view title, unsigned style)
{
    // Owner visibility is read when the box comes up.
    SimMessageBox shown{now_, owner, std::string(text), std::string(title), style, IsWindowVisible(owner), 0};
    const std::string name = "message box '" + shown.title + "': " + shown.text;
    // The runner's own error box, which the sim answers by itself: scripts
    // and tests never have to answer it, and existing runs keep their answers.
    if (scriptErrorRecorded && scriptErrorRecorded()) {
        shown.result = box::kOk;
        Trace("message box \"" + shown.title + "\": " + shown.text);
    } else {
        std::string answer;
        if (!TakeAnswer(answer)) {
            RunOutOfAnswers("no answer left for the " + name);
        } else if (!ButtonFromAnswer(answer, style, shown.result)) {
            // Reset because ButtonFromAnswer may have set the id of a word the box lacks. "ok" for
            // style 0x4 gives id 1, which set 4 lacks, so the result is 0.
            shown.result = 0;
            RunOutOfAnswers("the answer '" + answer + "' is not a button of the " + name);
        } else {
            Trace("message box \"" + shown.title + "\" (style " + Hex(style) + "): " + shown.text + " -> " +
                  answer + " (" + std::to_string(shown.result) + ")");
        }
    }
    // Every box is recorded, whether it was answered, failed or answered automatically.
    messageBoxes_.push_back(shown);
    return shown.result;
}

bool SimPlatform::InputBox(WindowHandle owner, std::string_view title, std::string_view prompt, bool hidden,
                           std::string& answer)
{
    SimInputBox shown{now_, owner, std::string(title), std::string(prompt), hidden, IsWindowVisible(owner),
                      false, std::string()};
    // A box that cannot be created takes no answer and leaves the caller's answer untouched.
    if (inputBoxFails) {
        Trace("input box \"" + shown.title + "\" could not be created");
    } else if (!TakeAnswer(shown.answer)) {
        RunOutOfAnswers("no answer left for the input box '" + shown.title + "': " + shown.prompt);
    } else {
        shown.shown = true;
        answer = shown.answer;
        Trace("input box \"" + shown.title + "\"" + (hidden ? " (hidden)" : "") + ": " + shown.prompt + " -> \"" +
              shown.answer + "\"");
    }
    inputBoxes_.push_back(shown);
    return shown.shown;
}

std::string SimPlatform::LoadString(int id)
{
    const int count = static_cast<int>(sizeof kStringTable / sizeof kStringTable[0]);
    // Ids below 1, including 0, and ids past the table give an empty string.
    return id >= 1 && id < count ? kStringTable[id] : "";
}

void SimPlatform::AddTrayIcon() { trayIconShown_ = true; }

void SimPlatform::RemoveTrayIcon() { trayIconShown_ = false; }

void SimPlatform::ShowStatus(std::string_view text)
{
    // After DestroyMainWindow the status view is closed, and status text is ignored.
    if (desktop.Alive(statusView_)) desktop.SetWindowText(statusView_, text);
}

// Destroys at once, without going through CloseOnRequest.
void SimPlatform::CloseMainWindow() { DestroyMainWindow(); }

void SimPlatform::DestroyMainWindow()
{
    closeRequested_ = true;
    timers_.clear();  // the main window's destruction kills both timers
    // The status view and splash window are closed along with the main window.
    CloseWindow(mainWindow_);
    CloseWindow(statusView_);
    CloseWindow(splashWindow_);
}

}  // namespace pivral
