#pragma once
// Precompiled header of the windows: the core's headers and the widgets.
#include "nucleo/pch.h"
#include <QtWidgets>
