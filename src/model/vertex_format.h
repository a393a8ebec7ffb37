#pragma once

// Builds the one vertex format every vertex buffer uses.
void vertex_format_startup();
