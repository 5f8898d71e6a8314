#pragma once

#include "nucleo/store/basedatos.h"
#include "support/entorno.h"

#include <QDate>
#include <QDateTime>
#include <QString>

namespace platora::prueba {

inline const QDate kLunes(2026, 12, 14);

inline QDateTime el(const QDate& dia, int hora, int minuto) {
    return QDateTime(dia, QTime(hora, minuto));
}

// Days of a small restaurant (the tax in the prices, 10 %), written through
// the tills' roads:
//  sat 12/12 table 1, 2 diners: 2 Flan casero (7,00), cash;
//  mon 14/12 13:30 table 5, 4 diners: 2 Patatas bravas, 2 Cervezas (14,60), cash;
//            21:10 telephone: Pizza margarita, Refresco de cola (10,20), F7 and F8 by card;
//            the day is closed;
//  tue 15/12 14:05 table 3, 2 diners: 4 Café solo, 2 Tarta de queso (14,20), 10 % off
//                  (12,78), card;
//            20:45 telephone: Raviolis de espinacas (10,00), delivered, cash;
//            21:00 table 8, 2 diners: Croquetas caseras, Agua (8,30), cash, then taken
//                  out of the close;
//            22:10 table 2, 3 diners: Entrecot a la plancha (18,50), not charged;
//  wed 16/12 nothing. The cash box stays open.
struct Dias {
    explicit Dias(Entorno::Motor motor);

    Entorno entorno;
    BaseDatos bd;
    QString registro;
};

} // namespace platora::prueba
