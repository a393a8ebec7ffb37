// The parts in the order the world pass draws them: the element tree keeps it, the renderer reads
// it and makes it at start-up.
#pragma once

// Every part of the model once, in drawing order (increasing depth); -1 until start-up makes it.
extern int render_list;
