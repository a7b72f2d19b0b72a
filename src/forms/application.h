#pragma once
// The application-wide settings every window relies on, made once at start
// (by the program, and by everything else that shows its windows).

#include <QIcon>

namespace ts {

// Where large buffers are allocated, name and version, the desktop entry the
// windows belong to (so the desktop matches them with the menu entry), the
// window icon of every window and the program font. Needs the QApplication.
void setUpApplication();

// The program's icon at 48, 64, 128 and 256 px.
QIcon programIcon();

}  // namespace ts
