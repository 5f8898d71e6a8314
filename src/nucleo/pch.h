#pragma once
// Precompiled header of the widget-free core: no QtWidgets here, so a widget
// used in the core fails to build.
#include <QtCore>
#include <QtGui>
#include <QtSql>
