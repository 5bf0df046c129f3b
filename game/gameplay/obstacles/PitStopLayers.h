// The two physics layers of the pit stop's pipe: the pipe's walls, gate,
// pick-ups and end on one, the balls travelling in it on the other. They
// meet only each other, so a ball in the pipe never touches the band it
// runs past, and the band's balls never touch the pipe.
#pragma once

class PitStopLayers {
public:
    static int Pipe() { return 16; }
    static int PipeBall() { return 17; }
    // Sets the collision matrix for the two layers (idempotent).
    static void Apply();
};
