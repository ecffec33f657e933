#pragma once
// The block that ends the server script: one console variable per rotation
// entry, each loading its map and pointing nextmap at the following one, the
// last pointing back to m1; then "vstr m1" starts the chain.
#include <string>
#include <vector>

// Appends the rotation lines and the closing "vstr m1" for `labels` (catalogue
// labels, first to last, at least one) to `script`.
void WriteMapRotation(std::string& script, const std::vector<std::string>& labels);
