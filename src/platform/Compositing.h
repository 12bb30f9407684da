#pragma once

// Whether the desktop blends translucent windows with what lies beneath them. On an X
// display without a compositing manager a translucent window shows black where it is
// transparent, so a window that wants to look translucent has to paint its backdrop
// itself. True where it cannot be told (no X display, other systems).
bool desktopComposites();
