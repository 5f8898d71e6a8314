#pragma once

#include <QByteArray>
#include <QString>
#include <exception>

namespace platora {

// Error numbers the program reports; the descriptions are in descripcionError().
namespace err {
inline constexpr int ArgumentoNoValido = 5;
inline constexpr int Desbordamiento = 6;
inline constexpr int DivisionPorCero = 11;
inline constexpr int TiposNoCoinciden = 13;
inline constexpr int ArchivoNoEncontrado = 53;
inline constexpr int ErrorES = 57;
inline constexpr int PermisoDenegado = 70;
inline constexpr int AccesoRuta = 75;
inline constexpr int RutaNoEncontrada = 76;
inline constexpr int ErrorImpresora = 482;
inline constexpr int BaseNoEncontrada = 3024;
inline constexpr int SinRegistroActual = 3021;
inline constexpr int ClaveDuplicada = 3022;
inline constexpr int PocosParametros = 3061;
inline constexpr int ErrorSintaxis = 3075;
inline constexpr int TablaNoEncontrada = 3078;
inline constexpr int ErrorBaseDatos = 3146;
inline constexpr int BaseBloqueada = 3260;
inline constexpr int CampoNoEncontrado = 3265;
inline constexpr int FormatoNoReconocido = 3343;
inline constexpr int Cancelado = 32755; // the operator abandoned a prompt
} // namespace err

// The Spanish description of a known error number; a generic text otherwise.
QString descripcionError(int numero);

// A failure travelling to the error trap of the procedure that reports it.
class ErrorPlatora : public std::exception {
public:
    explicit ErrorPlatora(int numero, QString descripcion = {});

    int numero() const { return numero_; }
    const QString& descripcion() const { return descripcion_; }
    const char* what() const noexcept override { return texto_.constData(); }

private:
    int numero_;
    QString descripcion_;
    QByteArray texto_;
};

} // namespace platora
