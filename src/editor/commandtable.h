// The window's commands as one table, menu by menu in the menu bar's
// order: what each runs is a handler of the form; whether it can act, and
// whether it is checked, the editor state says (the map edited, the
// history, the tool in use, the map beneath), or for the view's commands
// the controls (the zoom, the colour view, the bars, the selector).
#pragma once

#include <vector>

#include "commands.h"
#include "tform1.h"

std::vector<commandmenu> commandtable(TForm1& form);
