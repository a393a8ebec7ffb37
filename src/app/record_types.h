#pragma once

// Gives each of the 25 record types its struct and its Create and Destroy handlers.
void record_types_register();
