#pragma once

#include <array>
#include <string>
#include <vector>

#include "frlesson/lesson.h"
#include "shared/fractions/hint_message.h"

namespace calc::frlesson {

// A framed window at text column and row; waits for a key under the prompt (Esc asks to stop)
// and then puts back what was under it.
void showWindow(Lesson& lesson, const std::vector<std::string>& lines, int column, int row,
                int frame_colour, const std::string& prompt);
// Feedback message n in its window.
void showMessage(Lesson& lesson, HintMessage message, const std::array<int, 3>& values = {});
void demonstrationComplete(Lesson& lesson);
// "DO YOU WANT TO STOP?" on the bottom strip: yes saves and goes back to the menus.
void stopQuestion(Lesson& lesson);
// Clears text rows 24 and 25 and prints the explaining sentence there.
void sentence(Lesson& lesson, const std::string& first, const std::string& second = {});
// Keeps the sentence shown until a key, under the prompt on the row it leaves free (Esc asks to
// stop): a sentence with nothing to type after it is read at the student's own pace.
void untilKey(Lesson& lesson);
// A worked example's last sentence, kept until a key under its prompt (Esc asks to stop).
void closingSentence(Lesson& lesson, const std::string& first, const std::string& second = {});

}  // namespace calc::frlesson
