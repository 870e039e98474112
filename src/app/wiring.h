#pragma once
// How the two windows work together: the main window asks the editor window
// to show, hide, fill its fields and refresh its status lines, and hears
// when the editor window is closed. Neither window knows the other.

class TForm1;
class TForm2;

void ConnectWindows(TForm1& form1, TForm2& form2);
