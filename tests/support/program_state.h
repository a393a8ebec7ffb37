// The state the whole test program shares, put back before every test: the program and save
// folders, the random numbers, the clock, the palette, the texts, the queued dialog answers, the
// control trace and the input. What the test environment set up (and what a fixture loads once
// for the whole program, such as the English texts) is kept, not wiped, so a test starts as if it
// were the first, whatever ran before it.
#pragma once

// Takes the shared state as it stands now as the state every test starts from; test_main calls
// it once the environment is set up.
void program_state_keep();
// Takes the texts as they stand now as the texts every test starts from: for fixtures that load
// them once for the whole program.
void program_texts_keep();
// Puts the shared state back as it was kept; run before every test.
void program_state_restore();
