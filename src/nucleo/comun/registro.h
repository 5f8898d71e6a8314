#pragma once

#include <QLoggingCategory>

// What the program showed or printed, for support: off unless
// QT_LOGGING_RULES="platora.ui=true".
Q_DECLARE_LOGGING_CATEGORY(lcUi)
