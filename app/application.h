#pragma once

// What the program sets on the application object before its window is made: the desktop
// entry it belongs to and its icon.
void SetUpApplication();
