// The Elements category of the assets tab: the element list, one row per element of the model
// tree, and the rubber band and the tree drag that its rows start.
#pragma once

// Draws the "assetshideshapes" switch row, then the rows of the model's top-level parts (each drawing its open children) from dy, then
// carries the rows' interactions on through window_busy: "elementselectionstart" becomes
// "elementselection", whose band rectangle is kept until the button goes up; the rows of that
// frame gather what the band touches ("elementselectiondone") and it is selected as one undo
// step. "elementmovestart" becomes "elementmove", which takes the selection out of the tree; on
// release the elements drop where the row under the pointer said, or go back when none did.
// While either is held near the top or bottom of the content area, the tab scrolls.
void tab_assets_elements();
