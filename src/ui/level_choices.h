#pragma once
// The levels the server window offers for Change Level: the rotation's maps
// first, in playing order, then every other map of the game folder's Map
// List, each once, by the file name the game loads it by.
#include <string>
#include <vector>

#include "gamedata/map_list.h"

std::vector<std::string> LevelChoices(const std::vector<std::string>& rotation, const MapList& maps);
