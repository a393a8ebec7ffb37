// Readers and writers of the current byte buffer, in both byte orders.
#pragma once

// The buffer the JSON writer and the byte readers and writers work on.
extern int buffer_current;
