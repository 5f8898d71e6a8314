/*
 * Checks the administrator password against the stored setting and writes it back as an Argon2id
 * string. Asking for it loops through the same comparison, which takes a hashed value through
 * libsodium and any other value as plain text, so both stored forms are accepted. Hashing and
 * verifying both start libsodium first and read the typed password through a wrapper that clears
 * its bytes at the end of the call.
 */
#include "nucleo/config/claveadmin.h"

#include "nucleo/comun/ajustes.h"
#include "nucleo/comun/dialogos.h"
#include "nucleo/comun/errores.h"

#include <QByteArray>
#include <sodium.h>

namespace platora {

namespace {

// The static runs sodium_init once. It returns 1 when the library was already started, so only a
// negative result is a failure; that result is kept, and later calls throw as well.
void iniciarSodium() {
    static const bool listo = sodium_init() >= 0;
    if (!listo)
        throw ErrorPlatora(err::ArgumentoNoValido,
                           QStringLiteral("No se pudo iniciar la biblioteca de cifrado."));
}

// The password's bytes, wiped when no longer needed.
class BytesClave {
public:
    explicit BytesClave(const QString& clave) : bytes_(clave.toUtf8()) {}
    ~BytesClave() { sodium_memzero(bytes_.data(), static_cast<size_t>(bytes_.size())); }
    // A copy would share the QByteArray's buffer, and data() in the destructor would then detach
    // and wipe a duplicate instead of the original.
    BytesClave(const BytesClave&) = delete;
    BytesClave& operator=(const BytesClave&) = delete;

    const char* datos() const { return bytes_.constData(); }
    unsigned long long largo() const { return static_cast<unsigned long long>(bytes_.size()); }

private:
    QByteArray bytes_;
};

} // namespace

bool esClaveCifrada(const QString& valor) {
    return valor.startsWith(QStringLiteral("$argon2id$")) ||
           valor.startsWith(QStringLiteral("$argon2i$"));
}

QString cifrarClave(const QString& clave) {
    iniciarSodium();
    const BytesClave bytes(clave);
    char cifrada[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(cifrada, bytes.datos(), bytes.largo(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw ErrorPlatora(7);
    return QString::fromLatin1(cifrada);
}

bool claveCoincide(const QString& guardada, const QString& clave) {
    if (!esClaveCifrada(guardada))
        return guardada == clave;
    iniciarSodium();
    const BytesClave bytes(clave);
    const QByteArray cifrada = guardada.toLatin1();
    return crypto_pwhash_str_verify(cifrada.constData(), bytes.datos(), bytes.largo()) == 0;
}

bool comprobarClaveAdministrador(const QString& clave) {
    return claveCoincide(ajustes::leer(claves::AdminPass), clave);
}

bool pedirClaveAdministrador(bool tactil, const QString& preguntaTeclado,
                             const QString& preguntaEntrada) {
    for (;;) {
        const std::optional<QString> clave =
            dialogos().preguntar(tactil, preguntaTeclado, QString(), preguntaEntrada,
                                 kTituloAplicacion, QString(), Eco::Oculto);
        // No value means the operator gave up; an empty text is still compared, and passes when no
        // password is stored.
        if (!clave)
            return false;
        if (comprobarClaveAdministrador(*clave))
            return true;
        dialogos().mensaje(QStringLiteral("Contraseña incorrecta."), Icono::Critico,
                           Botones::Aceptar, kTituloAplicacion);
    }
}

void guardarClaveAdministrador(const QString& clave) {
    if (!clave.isEmpty()) {
        ajustes::guardar(claves::AdminPass, cifrarClave(clave));
        return;
    }
    const QString guardada = ajustes::leer(claves::AdminPass);
    // Hashing a value already hashed would make the hash text itself the password. An empty one
    // stays empty.
    if (!guardada.isEmpty() && !esClaveCifrada(guardada))
        ajustes::guardar(claves::AdminPass, cifrarClave(guardada));
}

} // namespace platora
