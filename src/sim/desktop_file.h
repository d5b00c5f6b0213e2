#pragma once
// Reads a description of a simulated desktop from a small text format:
//
//   # a comment
//   window NAME TITLE           a top-level window; each new one goes on top
//   class NAME CLASSNAME        its window class (default SimWindow)
//   hidden NAME                 it starts hidden
//   control NAME TEXT           a visible control holding TEXT
//   hidden-control NAME TEXT    a hidden control
//   active NAME                 the foreground window at the start
//   at MS appear NAME           the window exists only from MS on
//   at MS activate NAME         becomes the foreground window (and goes on top)
//   at MS close NAME            is closed
//   at MS show NAME / at MS hide NAME
//   at MS title NAME TITLE      is retitled
//   program FILE exits CODE after MS [window TITLE]
//                               a program Run and RunWait can start; it ends
//                               MS after its start (or 'never'), opening a
//                               window titled TITLE that closes with it
//
// NAME is a word naming the window inside the file; TITLE and TEXT run to the
// end of the line. Times are virtual milliseconds from the start.
#include <string>

#include "platform/sim/sim_platform.h"

namespace pivral {

// Adds the windows and events to the desktop. On a fault returns false with
// "LINE: message" in error.
bool LoadDesktop(const std::string& text, SimPlatform& platform, std::string& error);

}  // namespace pivral
