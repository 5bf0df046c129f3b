// The number of games started, kept under "nbrPartie" (0 when missing).
#pragma once

class NbrDePartie {
public:
    static int Get();
    static void Add();  // Get() + 1
};
