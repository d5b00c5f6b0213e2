#pragma once
/* The runner's string table: the texts of its error boxes. Plain defines, so
   that the win32 resource script includes this same file and the two builds
   cannot disagree on a message. */

#define PIVRAL_MSG_REGISTER_CLASSES 1
#define PIVRAL_MSG_CREATE_WINDOWS 2
#define PIVRAL_MSG_OPEN_SCRIPT 3
#define PIVRAL_MSG_EXPAND_VARIABLES 4
#define PIVRAL_MSG_UNKNOWN_COMMAND 5
#define PIVRAL_MSG_PARAMETER_COUNT 6
#define PIVRAL_MSG_RUN_PROGRAM 7
#define PIVRAL_MSG_LABEL_NOT_FOUND 8
#define PIVRAL_MSG_STACK_UNDERFLOW 9
#define PIVRAL_MSG_SHUTDOWN 10
#define PIVRAL_MSG_ERROR_TITLE 11
#define PIVRAL_MSG_UNANSWERED_BOX 12

#define PIVRAL_TEXT_1 "Unable to register application classes."
#define PIVRAL_TEXT_2 "Unable to create application windows."
#define PIVRAL_TEXT_3 "Unable to open the script file."
#define PIVRAL_TEXT_4 "Unable to expand the variables in this line. (Badly formatted)."
#define PIVRAL_TEXT_5 "Unknown command."
#define PIVRAL_TEXT_6 "The number of parameters is incorrect."
#define PIVRAL_TEXT_7 "Unable to run program.  (Ensure that backslashes \\ have been used properly)."
#define PIVRAL_TEXT_8 "Unable to find requested label."
#define PIVRAL_TEXT_9 "Stack underflow error (Return with no matching Gosub, or, EndRepeat with no matching Repeat)."
#define PIVRAL_TEXT_10 "Unable to process shutdown (access rights error)."
#define PIVRAL_TEXT_ERROR_TITLE "Pivral Error"
#define PIVRAL_TEXT_12 "This box needs a person, and the run is unattended (set PIVRAL_ANSWER to answer it)."
