#pragma once
#include <span>

#include "framework/app/GameManager.h"

// One registered screen: the name the flow rules and the screen manager know it by, and its maker.
struct tagScreenEntry {
    const char* name;
    GF::IGameManager::ScreenFactory factory;
};

// Every screen of the game, in the order the application registers them; every name the flow
// table can reach is here, some names sharing one screen class.
std::span<const tagScreenEntry> GetScreenRegistry();
