#pragma once

// Window background colour of the chosen theme.
extern int c_background;
