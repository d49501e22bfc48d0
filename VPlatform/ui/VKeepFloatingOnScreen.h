#pragma once
// Floating bars and panes brought back whole onto a screen.

class QMainWindow;
class QRect;

// The work area of the screen that shows most of box; the primary screen's when none shows any
// of it (an empty rectangle without screens).
QRect VWorkAreaShowing(const QRect& box);

// Every floating tool bar and pane of frame is made no larger than the work area of the screen
// that shows most of it (the primary one when none does) and moved inside that area. A stored
// layout may hold any size: one of thousands of pixels each way would otherwise be shown, and
// drawn, at that size. Once the frame shows, a floating pane as large as the work area comes back
// at half of it, over the drawing, and one too small to show more than its title at the size it
// asks for.
void VKeepFloatingOnScreen(QMainWindow& frame);
