#pragma once

#include "nucleo/printing/impresoras.h"
#include "nucleo/printing/superficie.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace platora::prueba {

// Stands in for the machine's printers while it lives: every job a document
// ends, and every raw job, is recorded here instead of printed. The documents
// draw through the program's own code path (SeleccionaImpresora, the print
// runner, SuperficieImpresion), so what is recorded is what would be printed.
//
//     SuperficieGrabadora grabadora({"Cocina", "Barra"});
//     ... print something ...
//     QCOMPARE(grabadora.trabajos().size(), 2);
//     const TextoImpreso* t = buscarTexto(grabadora.ultimo(), "Pedido en Mesa");
//
// `impresoras` are the installed printers ("PDF" is always listed after
// them); `predeterminada` is the system's default one (empty: "PDF").
class SuperficieGrabadora : public SistemaImpresion {
public:
    explicit SuperficieGrabadora(QStringList impresoras = {}, QString predeterminada = {});
    ~SuperficieGrabadora() override;
    SuperficieGrabadora(const SuperficieGrabadora&) = delete;
    SuperficieGrabadora& operator=(const SuperficieGrabadora&) = delete;

    struct EnvioCrudo {
        QString impresora;
        QByteArray datos;
        QString titulo;
    };

    // Ended jobs, in order; a job dropped half way never shows up here.
    const QList<TrabajoImpreso>& trabajos() const { return trabajos_; }
    // The last ended job (an empty one when there is none).
    const TrabajoImpreso& ultimo() const;
    QList<TrabajoImpreso> trabajosEn(const QString& impresora) const;
    // Raw jobs (the drawer pulse), in order.
    const QList<EnvioCrudo>& envios() const { return envios_; }

    // While on, ending a job fails with error 482 like a broken printer.
    void fallar(bool si = true) { fallar_ = si; }
    void limpiar();

    QStringList impresoras() const override { return impresoras_; }
    QString predeterminada() const override { return predeterminada_; }
    QString imprimir(const TrabajoImpreso& trabajo) override;
    void enviarCrudo(const QString& impresora, const QByteArray& datos,
                     const QString& titulo) override;

private:
    void comprobar(const QString& impresora) const;

    QStringList impresoras_;
    QString predeterminada_;
    QList<TrabajoImpreso> trabajos_;
    QList<EnvioCrudo> envios_;
    bool fallar_ = false;
};

// Looking into a recorded job.

// The first text equal to `texto`, or that starts with `prefijo`; nullptr if none.
const TextoImpreso* buscarTexto(const TrabajoImpreso& trabajo, const QString& texto);
const TextoImpreso* buscarQueEmpieza(const TrabajoImpreso& trabajo, const QString& prefijo);
// The text drawn at (x, y) mm of `pagina` (see TextoImpreso::mismosMm); nullptr if none.
const TextoImpreso* textoEn(const TrabajoImpreso& trabajo, int pagina, double x, double y);
// The first text of `pagina` at Y `y` that starts with `prefijo`, wherever it
// went on that line; nullptr if none.
const TextoImpreso* enLinea(const TrabajoImpreso& trabajo, int pagina, double y,
                            const QString& prefijo);
// Just the texts, in drawing order; of one page.
QStringList textos(const TrabajoImpreso& trabajo);
QList<TextoImpreso> textosDePagina(const TrabajoImpreso& trabajo, int pagina);
// Every pair of texts of one page that print over each other or run into
// each other (their inks, cajaTexto, less than half a millimetre apart side
// by side), and every text whose ink comes within 2 mm of a filled box (a QR
// code's quiet zone), one line each; empty when none does.
QStringList solapes(const TrabajoImpreso& trabajo);
// One line per text ("p1 (10, 20) Arial 12 N K: texto"), then one per filled
// box ("p1 relleno (5, 30) 1.4 x 1.4"), for failure messages.
QString volcado(const TrabajoImpreso& trabajo);

} // namespace platora::prueba

namespace platora {
// Readable QCOMPARE failures.
char* toString(const TextoImpreso& texto);
} // namespace platora
