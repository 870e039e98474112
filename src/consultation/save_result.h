#pragma once
// Saving a result listing as a text file chosen in the save dialog.

#include <string>

class Dialogs;
class QWidget;

// Offers the save dialog and writes `text` (Windows-1251 bytes, lines ending
// in CR LF) to the chosen name with ".txt" appended. A file of that name is
// replaced only after the user agrees (declined, the dialog opens again on
// the same folder), and only once the new text is safely on disk beside it.
// Confirms only after the file was written; a failure shows only the error box.
void SaveResult(Dialogs& dialogs, QWidget* parent, const std::string& text);
