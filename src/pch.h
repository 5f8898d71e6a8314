#pragma once
// Precompiled header: the Qt headers nearly every file of the program uses.
#include <QtCore>
#include <QtGui>
#include <QtSql>
#include <QtWidgets>
