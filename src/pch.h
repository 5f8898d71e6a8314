#pragma once
// Precompiled header of the windows: the core's headers and the widgets.
#include "pch_nucleo.h"
#include <QtWidgets>
