#pragma once

#include <QtGlobal>

namespace platora {

// The table and order being worked on; also the 17-byte record of the
// paid-tables log. -1 in NumMesa or IDPedido means none chosen.
struct RegistroCobro {
    qint32 NumMesa = -1;
    quint8 Comensales = 0;
    double Total = 0;
    qint32 IDPedido = -1;
};

} // namespace platora
