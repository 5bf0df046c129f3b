/*
 * Reads and rewrites the stored count on each call, with no cache.
 */
#include "game/core/NbrDePartie.h"

#include "engine/prefs/PlayerPrefs.h"

int NbrDePartie::Get() { return PlayerPrefs::GetInt("nbrPartie", 0); }
void NbrDePartie::Add() { PlayerPrefs::SetInt("nbrPartie", Get() + 1); }
