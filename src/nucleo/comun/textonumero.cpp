/*
 * Converts between numbers and text, and rounds doubles into integer types. Reading comes in two
 * strengths: leerNumero takes the number the text starts with and gives 0 when there is none,
 * while leerTecleado wants the whole text to be a number, and convertirNumero turns its refusal
 * into error 13. Writing gives the shortest plain form, with textoDoble handling whole cents
 * itself and leaving the rest to textoCorto.
 */
#include "nucleo/comun/textonumero.h"

#include "nucleo/comun/errores.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace platora {

namespace {

// Writes the value rounded to `digitos` significant digits without exponent
// and without trailing zeros.
QString textoCorto(double valor, int digitos) {
    if (std::isnan(valor))
        return QStringLiteral("0");
    if (std::isinf(valor))
        return valor < 0 ? QStringLiteral("-1E+308") : QStringLiteral("1E+308");
    if (valor == 0)
        return QStringLiteral("0");
    char cifras[64];
    // d.ddddddde±XX: the significant digits and the decimal exponent.
    std::snprintf(cifras, sizeof cifras, "%.*e", digitos - 1, valor);
    QString texto = QString::fromLatin1(cifras);
    const bool negativo = texto.startsWith(u'-');
    if (negativo)
        texto.remove(0, 1);
    const qsizetype e = texto.indexOf(u'e');
    const int exponente = texto.mid(e + 1).toInt();
    QString digitosSig = texto.left(e);
    digitosSig.remove(u'.');
    while (digitosSig.size() > 1 && digitosSig.endsWith(u'0'))
        digitosSig.chop(1);
    QString entero;
    QString fraccion;
    // The exponent says where the point falls among the digits. 1234.5 gives 12345 with exponent
    // 3, so four digits go before the point; 1e20 gives a single 1, and 20 zeros are appended;
    // 0.0025 gives 25 with exponent -3, so two zeros go in front of it after "0.".
    if (exponente >= 0) {
        if (digitosSig.size() <= exponente + 1) {
            entero = digitosSig + QString(exponente + 1 - digitosSig.size(), u'0');
        } else {
            entero = digitosSig.left(exponente + 1);
            fraccion = digitosSig.mid(exponente + 1);
        }
    } else {
        entero = QStringLiteral("0");
        fraccion = QString(-exponente - 1, u'0') + digitosSig;
    }
    QString resultado = negativo ? QStringLiteral("-") : QString();
    resultado += entero;
    if (!fraccion.isEmpty())
        resultado += u'.' + fraccion;
    return resultado;
}

} // namespace

// Seven digits hide the float's binary tail: 0.1f gives "0.1", where 15 digits would show
// 0.100000001490116.
QString textoSimple(float valor) {
    return textoCorto(valor, 7);
}

QString textoDoble(double valor) {
    // Whole cents below a thousand million (nearly every amount of the till)
    // have at most 11 significant digits, so rounding to 15 changes nothing:
    // they are written straight, without going through printf.
    if (std::abs(valor) < 1e9) {
        const double centimos = std::round(valor * 100);
        // Dividing back shows whether the cents hold the whole value: 12.5 gives 1250 and passes,
        // while 0.125 rounds to 13, which is 0.13, and falls through to textoCorto.
        if (centimos / 100 == valor) {
            qint64 c = static_cast<qint64>(centimos);
            // The sign is written apart because the whole part can lose it: -0.05 is -5 cents, and
            // -5 / 100 is 0.
            QString texto = c < 0 ? QStringLiteral("-") : QString();
            c = std::abs(c);
            texto += QString::number(c / 100);
            if (const int fraccion = static_cast<int>(c % 100)) {
                texto += u'.';
                texto += QChar(u'0' + fraccion / 10);
                if (fraccion % 10)
                    texto += QChar(u'0' + fraccion % 10);
            }
            return texto;
        }
    }
    return textoCorto(valor, 15);
}

// Stops at the first character that does not fit, so "12.50 x" gives 12.5 and "12,50" gives 12.
double leerNumero(const QString& texto) {
    qsizetype i = 0;
    const qsizetype n = texto.size();
    while (i < n && (texto[i] == u' ' || texto[i] == u'\t'))
        ++i;
    QString numero;
    if (i < n && (texto[i] == u'-' || texto[i] == u'+'))
        numero += texto[i++];
    bool hayCifras = false;
    while (i < n && texto[i].isDigit() && texto[i].unicode() < 128) {
        numero += texto[i++];
        hayCifras = true;
    }
    if (i < n && texto[i] == u'.') {
        numero += texto[i++];
        while (i < n && texto[i].isDigit() && texto[i].unicode() < 128) {
            numero += texto[i++];
            hayCifras = true;
        }
    }
    if (!hayCifras)
        return 0;
    if (numero.endsWith(u'.'))
        numero.chop(1);
    return numero.toDouble();
}

std::optional<double> leerTecleado(const QString& texto) {
    QString limpio = texto.trimmed();
    if (!limpio.contains(u'.') && limpio.count(u',') == 1)
        limpio.replace(u',', u'.');
    bool ok = false;
    const double valor = limpio.toDouble(&ok);
    if (!ok || limpio.isEmpty() || !std::isfinite(valor))
        return std::nullopt;
    return valor;
}

double convertirNumero(const QString& texto) {
    const std::optional<double> valor = leerTecleado(texto);
    if (!valor)
        throw ErrorPlatora(err::TiposNoCoinciden);
    return *valor;
}

namespace {
double redondeaPar(double valor, double minimo, double maximo) {
    // NaN would slip through the range test below, since its comparisons are false.
    if (!std::isfinite(valor))
        throw ErrorPlatora(err::Desbordamiento);
    const double r = std::nearbyint(valor); // default rounding mode: halves to even
    // Tested after rounding and before the callers cast, because converting a double outside the
    // target type's range is undefined. For a byte, 255.4 is accepted as 255, while 255.5 rounds
    // to 256 and raises error 6.
    if (r < minimo || r > maximo)
        throw ErrorPlatora(err::Desbordamiento);
    return r;
}
} // namespace

qint32 redondeaLargo(double valor) {
    return static_cast<qint32>(
        redondeaPar(valor, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()));
}

qint16 redondeaEntero(double valor) {
    return static_cast<qint16>(
        redondeaPar(valor, std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max()));
}

quint8 redondeaByte(double valor) {
    return static_cast<quint8>(redondeaPar(valor, 0, 255));
}

} // namespace platora
