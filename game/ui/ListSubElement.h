// One row of a settings list (a label with its switch, the header with the
// close button). A settings control shows or hides its whole row through it.
#pragma once
#include "engine/core/Component.h"

class ListSubElement : public Component {};
