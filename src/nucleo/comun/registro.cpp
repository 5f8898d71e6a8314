/*
 * Gives the platora.ui log category its default threshold: warnings and above.
 */
#include "nucleo/comun/registro.h"

Q_LOGGING_CATEGORY(lcUi, "platora.ui", QtWarningMsg)
