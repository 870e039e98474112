#pragma once
// A written file shown to the user where it lies: the file manager opens its
// folder with the file selected (the freedesktop FileManager1 interface on
// the session bus), or, with no file manager answering there, the desktop
// opens the folder.

class QString;

void ShowInFolder(const QString& file);
