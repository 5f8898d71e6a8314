/*
 * Shows sales reports for a chosen period, each as a chart with its table on a tab of its own, and
 * exports or prints the one in view. Choosing a range, or pressing the view button, checks the
 * dates, clears the old report and starts a computation that reports back through signals. Its
 * result is turned into a report, held in informe_, from which the tabs, the CSV file and the
 * printout are all made. A failed or cancelled computation leaves an empty report instead. Tabs,
 * views and report sections share one order, so an index means the same in all three.
 */
#include "ventanas/queries/frminformesventas.h"

#include "nucleo/comun/ajustes.h"
#include "nucleo/comun/claves.h"
#include "nucleo/comun/dialogos.h"
#include "nucleo/comun/errores.h"
#include "nucleo/comun/fechas.h"
#include "nucleo/comun/globales.h"
#include "nucleo/comun/punteroocupado.h"
#include "nucleo/comun/rutinas.h"
#include "nucleo/printing/documento.h"
#include "nucleo/printing/impresoras.h"
#include "nucleo/printing/opciones.h"
#include "nucleo/printing/superficie.h"
#include "nucleo/printing/tique.h"
#include "ventanas/queries/graficoventas.h"
#include "ventanas/ui/controles.h"
#include "ventanas/ui/rejilla.h"

#include <QApplication>
#include <QButtonGroup>
#include <QChart>
#include <QChartView>
#include <QCloseEvent>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QSaveFile>
#include <QShortcut>
#include <QSplitter>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QVBoxLayout>
#include <memory>

namespace platora {

namespace {
// The printable width of an A4 page, portrait.
constexpr double kAnchoA4 = 190.0;
// A computation shorter than this never shows its progress bar.
constexpr int kRetrasoAvanceMs = 300;

const QString kTitulo = QStringLiteral("Informes de Ventas");

QRadioButton* opcion(const QString& nombre, const QString& texto, QWidget* padre) {
    auto* o = new QRadioButton(texto, padre);
    o->setObjectName(nombre);
    return o;
}

QDateEdit* caja(const QString& nombre, QWidget* padre) {
    auto* d = new QDateEdit(padre);
    d->setObjectName(nombre);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    d->setCalendarPopup(true);
    return d;
}
} // namespace

FrmInformesVentas::FrmInformesVentas(Globales& globales, QWidget* padre)
    : QDialog(padre), globales_(globales) {
    setObjectName(QStringLiteral("frmInformesVentas"));
    setWindowTitle(kTitulo);
    setWindowIcon(QApplication::windowIcon());
    resize(1100, 700);

    auto* marco = nuevoMarco(QStringLiteral("frmPeriodo"), QStringLiteral("Periodo"), this);
    opHoy = opcion(QStringLiteral("opHoy"), QStringLiteral("&Hoy"), marco);
    opAyer = opcion(QStringLiteral("opAyer"), QStringLiteral("A&yer"), marco);
    opSemana = opcion(QStringLiteral("opSemana"), QStringLiteral("Esta &semana"), marco);
    opMes = opcion(QStringLiteral("opMes"), QStringLiteral("Este &mes"), marco);
    opAno = opcion(QStringLiteral("opAno"), QStringLiteral("Este añ&o"), marco);
    opFechas = opcion(QStringLiteral("opFechas"), QStringLiteral("Entre &fechas"), marco);
    auto* grupo = new QButtonGroup(this);
    for (QRadioButton* o : {opHoy, opAyer, opSemana, opMes, opAno, opFechas})
        grupo->addButton(o);
    datDesde = caja(QStringLiteral("datDesde"), marco);
    datHasta = caja(QStringLiteral("datHasta"), marco);
    auto* etiquetaDesde = nuevaEtiqueta({}, QStringLiteral("&Desde:"), marco);
    etiquetaDesde->setBuddy(datDesde);
    auto* etiquetaHasta = nuevaEtiqueta({}, QStringLiteral("Has&ta:"), marco);
    etiquetaHasta->setBuddy(datHasta);
    cmdVer = nuevoBoton(QStringLiteral("cmdVer"), QStringLiteral("&Ver"), marco);
    cmdVer->setDefault(true);
    auto* filaPeriodo = new QHBoxLayout(marco);
    for (QWidget* w :
         std::initializer_list<QWidget*>{opHoy, opAyer, opSemana, opMes, opAno, opFechas,
                                         etiquetaDesde, datDesde, etiquetaHasta, datHasta})
        filaPeriodo->addWidget(w);
    filaPeriodo->addStretch();
    filaPeriodo->addWidget(cmdVer);

    lblResumen = nuevaEtiqueta(QStringLiteral("lblResumen"), QString(), this);
    letraGrande({lblResumen}, 11);
    lblResumen->setWordWrap(true);
    lblResumen->setTextInteractionFlags(Qt::TextSelectableByMouse);

    tabInformes = new QTabWidget(this);
    tabInformes->setObjectName(QStringLiteral("tabInformes"));
    // The tabs and their captions come from the report itself.
    const informes::Informe modelo = informes::construir({}, {}, {});
    // vistas_ gets one entry per tab, appended in the order of modelo.apartados; a tab added out
    // of turn would show the data of another section.
    for (const informes::Apartado& a : modelo.apartados) {
        auto* divisor = new QSplitter(Qt::Horizontal, tabInformes);
        Vista v;
        // Two pages in one place: the chart, or a notice when there is nothing to draw.
        v.pila = new QStackedWidget(divisor);
        v.grafico = new QChartView(v.pila);
        v.grafico->setObjectName(QStringLiteral("grafico"));
        v.grafico->setRenderHint(QPainter::Antialiasing);
        v.aviso = new QLabel(v.pila);
        v.aviso->setObjectName(QStringLiteral("lblAviso"));
        v.aviso->setAlignment(Qt::AlignCenter);
        letraGrande({v.aviso}, 12);
        v.pila->addWidget(v.grafico);
        v.pila->addWidget(v.aviso);
        auto* lado = new QWidget(divisor);
        v.tabla = new Rejilla(QStringLiteral("grdInforme"), lado);
        v.tabla->horizontalHeader()->setStretchLastSection(false);
        v.nota = new QLabel(lado);
        v.nota->setWordWrap(true);
        auto* columna = new QVBoxLayout(lado);
        columna->setContentsMargins(0, 0, 0, 0);
        columna->addWidget(v.tabla, 1);
        columna->addWidget(v.nota);
        divisor->addWidget(v.pila);
        divisor->addWidget(lado);
        // The chart takes the larger part; the table keeps what it needs.
        v.grafico->setMinimumWidth(360);
        divisor->setStretchFactor(0, 3);
        divisor->setStretchFactor(1, 2);
        divisor->setSizes({600, 500});
        tabInformes->addTab(divisor, a.pestana);
        vistas_.push_back(v);
    }

    barAvance = new QProgressBar(this);
    barAvance->setObjectName(QStringLiteral("barAvance"));
    barAvance->setFormat(QStringLiteral("%p %"));
    barAvance->hide();
    cmdCancelar = nuevoBoton(QStringLiteral("cmdCancelar"), QStringLiteral("Ca&ncelar"), this);
    cmdCancelar->setAutoDefault(false);
    cmdCancelar->hide();
    lblEstado = nuevaEtiqueta(QStringLiteral("lblEstado"), QString(), this);
    cmdExportar = nuevoBoton(QStringLiteral("cmdExportar"), QStringLiteral("E&xportar CSV"), this);
    cmdImprimir = nuevoBoton(QStringLiteral("cmdImprimir"), QStringLiteral("&Imprimir"), this);
    cmdCerrar = nuevoBoton(QStringLiteral("cmdCerrar"), QStringLiteral("&Cerrar"), this);
    // Without autoDefault these buttons do not take over Enter when they get the focus; it stays
    // with "Ver".
    for (QPushButton* b : {cmdExportar, cmdImprimir, cmdCerrar})
        b->setAutoDefault(false);
    auto* abajo = new QHBoxLayout;
    abajo->addWidget(barAvance, 1);
    abajo->addWidget(cmdCancelar);
    abajo->addWidget(lblEstado, 2);
    abajo->addWidget(cmdExportar);
    abajo->addWidget(cmdImprimir);
    abajo->addWidget(cmdCerrar);
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(marco);
    todo->addWidget(lblResumen);
    todo->addWidget(tabInformes, 1);
    todo->addLayout(abajo);

    // Ctrl+Tab changes the tab wherever the focus is, not only on the tabs.
    const auto pasar = [this](int paso) {
        // Adding n before the modulo keeps the value from going negative: with 5 tabs, stepping
        // back from tab 0 gives (0 - 1 + 5) % 5 = 4, where -1 % 5 would be -1.
        const int n = tabInformes->count();
        tabInformes->setCurrentIndex((tabInformes->currentIndex() + paso + n) % n);
    };
    auto* siguiente = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Tab), this);
    connect(siguiente, &QShortcut::activated, this, [pasar] { pasar(1); });
    // Qt reports Shift+Tab as Key_Backtab, so the sequence has to name that key.
    auto* anterior = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), this);
    connect(anterior, &QShortcut::activated, this, [pasar] { pasar(-1); });

    for (QRadioButton* o : {opHoy, opAyer, opSemana, opMes, opAno, opFechas})
        connect(o, &QRadioButton::toggled, this, [this](bool si) {
            // toggled also fires for the option being switched off; without the test each change
            // would compute twice.
            if (si)
                elegirRango();
        });
    // Typing a date picks "Entre fechas"; Enter computes it.
    for (QDateEdit* d : {datDesde, datHasta})
        connect(d, &QDateEdit::userDateChanged, this, [this] {
            // setDate emits this signal just as typing does, which is why elegirRango blocks the
            // boxes while it fills them.
            if (opFechas->isChecked())
                return;
            // Blocked so that the first edit only marks the option; otherwise toggled would start
            // a computation with a date still half typed. The option it replaces does emit, but
            // with si false.
            const QSignalBlocker bloqueo(opFechas);
            opFechas->setChecked(true);
        });
    connect(cmdVer, &QPushButton::clicked, this, [this] { cmdVer_Click(); });
    connect(cmdCancelar, &QPushButton::clicked, this, [this] { calculo_.cancelar(); });
    connect(cmdExportar, &QPushButton::clicked, this, [this] { cmdExportar_Click(); });
    connect(cmdImprimir, &QPushButton::clicked, this, [this] { cmdImprimir_Click(); });
    connect(cmdCerrar, &QPushButton::clicked, this, [this] { close(); });

    // Started by ocupado(true) and stopped by ocupado(false): a computation done in 120 ms never
    // shows the bar, one of 2 s shows it after 300 ms.
    retrasoAvance_.setSingleShot(true);
    retrasoAvance_.setInterval(kRetrasoAvanceMs);
    connect(&retrasoAvance_, &QTimer::timeout, this, [this] {
        barAvance->show();
        cmdCancelar->show();
    });
    // The bar is fed even while hidden, so it appears with the progress already made.
    connect(&calculo_, &informes::CalculoVentas::avance, this, [this](int hechos, int total) {
        barAvance->setMaximum(total);
        barAvance->setValue(hechos);
    });
    connect(&calculo_, &informes::CalculoVentas::terminado, this,
            [this](const informes::Resultado& r) { mostrar(r); });
    connect(&calculo_, &informes::CalculoVentas::fallido, this, [this](const QString& texto) {
        // vaciar follows ocupado so that both report buttons end disabled; the message comes last,
        // when the window is already idle again.
        ocupado(false);
        vaciar(QString());
        lblEstado->setText(QString());
        dialogos().mensaje(texto, Icono::Critico, Botones::Aceptar, kTitulo);
    });
    connect(&calculo_, &informes::CalculoVentas::cancelado, this, [this] {
        ocupado(false);
        vaciar(QStringLiteral("Cálculo cancelado."));
        lblEstado->setText(QStringLiteral("Cálculo cancelado."));
    });

    vaciar(QString());
    // Today is marked without a signal: the first computation belongs to showEvent, not to the
    // constructor.
    const QSignalBlocker bloqueo(opHoy);
    opHoy->setChecked(true);
}

FrmInformesVentas::~FrmInformesVentas() = default;

informes::Rango FrmInformesVentas::rango() const {
    using informes::Rango;
    if (opAyer->isChecked())
        return Rango::Ayer;
    if (opSemana->isChecked())
        return Rango::EstaSemana;
    if (opMes->isChecked())
        return Rango::EsteMes;
    if (opAno->isChecked())
        return Rango::EsteAno;
    if (opFechas->isChecked())
        return Rango::Fechas;
    return Rango::Hoy;
}

// Follows a change of option. A fixed range writes its days into the boxes; "Entre fechas" keeps
// the dates already there. Both then go on to compute at once.
void FrmInformesVentas::elegirRango() {
    if (rango() != informes::Rango::Fechas) {
        // The boxes show the days the range covers.
        const informes::Periodo p = informes::periodos(rango(), fechas::hoy()).actual;
        // Without these, setDate would raise userDateChanged and the option just chosen would jump
        // to "Entre fechas".
        const QSignalBlocker a(datDesde);
        const QSignalBlocker b(datHasta);
        datDesde->setDate(p.desde);
        datHasta->setDate(p.hasta);
    }
    cmdVer_Click();
}

// Both refusals, dates in the wrong order and a criterion that cannot be read, return before
// vaciar, so the report on screen stays as it was.
void FrmInformesVentas::cmdVer_Click() {
    // The variable shares its name with the namespace; a name before :: is not looked up among
    // variables, so fechas::hoy() still works below.
    const informes::Periodo fechas{datDesde->date(), datHasta->date()};
    if (rango() == informes::Rango::Fechas && !fechas.valido()) {
        dialogos().mensaje(QStringLiteral("La fecha inicial es posterior a la final."),
                           Icono::Exclamacion, Botones::Aceptar, kTitulo);
        return;
    }
    informes::Peticion peticion;
    peticion.periodos = informes::periodos(rango(), fechas::hoy(), fechas);
    try {
        peticion.criterio = informes::criterioActual();
    } catch (const ErrorPlatora& e) {
        dialogos().mensaje(e.descripcion(), Icono::Critico, Botones::Aceptar, kTitulo);
        return;
    }
    // Kept for mostrar, so the report is built with the criterion the figures were computed with,
    // even if the settings change meanwhile.
    criterio_ = peticion.criterio;
    vaciar(QString());
    lblEstado->setText(QStringLiteral("Calculando las ventas ") +
                       informes::textoPeriodo(peticion.periodos.actual) + QStringLiteral("..."));
    ocupado(true);
    // cmdVer and the options stay enabled during the computation, so this can be called again
    // before the last one has ended.
    calculo_.empezar(globales_.RutaBaseDatos, peticion);
}

// Switches the window between computing and idle. informe_ must already hold its final state when
// si is false, since the report buttons are enabled from it.
void FrmInformesVentas::ocupado(bool si) {
    if (si) {
        barAvance->setValue(0);
        retrasoAvance_.start();
    } else {
        retrasoAvance_.stop();
        barAvance->hide();
        cmdCancelar->hide();
    }
    const bool hayDatos = !si && !informe_.vacio;
    cmdExportar->setEnabled(hayDatos);
    cmdImprimir->setEnabled(hayDatos);
}

// Drops the report and everything shown from it, and turns each tab to its notice page, blank or
// with aviso.
void FrmInformesVentas::vaciar(const QString& aviso) {
    informe_ = informes::Informe();
    lblResumen->clear();
    for (const Vista& v : vistas_) {
        v.tabla->clear();
        v.tabla->setRowCount(0);
        v.tabla->setColumnCount(0);
        v.nota->clear();
        v.aviso->setText(aviso);
        v.pila->setCurrentWidget(v.aviso);
    }
    cmdExportar->setEnabled(false);
    cmdImprimir->setEnabled(false);
}

void FrmInformesVentas::mostrar(const informes::Resultado& resultado) {
    informe_ = informes::construir(resultado, criterio_, ajustes::leer(claves::NombreDivisa));
    lblEstado->setText(QStringLiteral("Ventas ") +
                       informes::textoPeriodo(informe_.periodos.actual) + u'.');
    lblResumen->setText(informe_.vacio ? QString()
                                       : informe_.resumenTextos.join(QStringLiteral("     ")));
    // Bounded by both lists, so a tab without its section, or a section without a tab, is skipped.
    for (size_t i = 0; i < vistas_.size() && i < informe_.apartados.size(); ++i) {
        const informes::Apartado& a = informe_.apartados[i];
        const Vista& v = vistas_[i];
        if (informe_.vacio) {
            v.aviso->setText(informes::kSinVentas);
            v.pila->setCurrentWidget(v.aviso);
            continue;
        }
        // A chart view lets go of the chart it showed without freeing it.
        const std::unique_ptr<QChart> anterior(v.grafico->chart());
        // The view owns the new chart from here on. The old one is still alive during the call,
        // which takes it out of the scene, and anterior deletes it at the end of this pass.
        v.grafico->setChart(informes::crearGrafico(a.grafico, a.titulo).release());
        v.pila->setCurrentWidget(v.grafico);

        Rejilla* t = v.tabla;
        t->ponerColumnas(static_cast<int>(a.tabla.columnas.size()));
        t->ponerCabeceras(a.tabla.columnas);
        for (size_t c = 0; c < static_cast<size_t>(a.tabla.columnas.size()); ++c) {
            // The first row decides for the whole column; a table without rows is aligned left.
            const bool numero = !a.tabla.filas.empty() && c < a.tabla.filas.front().size() &&
                                a.tabla.filas.front()[c].numero;
            t->alinearColumna(static_cast<int>(c), numero ? Qt::AlignRight | Qt::AlignVCenter
                                                          : Qt::AlignLeft | Qt::AlignVCenter);
        }
        // The last filasTotal rows are totals: with 13 rows and one total, primeraTotal is 12 and
        // only row 12 turns bold. filasTotal must not exceed the number of rows, as the unsigned
        // subtraction would wrap around.
        const size_t primeraTotal = a.tabla.filas.size() - static_cast<size_t>(a.tabla.filasTotal);
        for (size_t f = 0; f < a.tabla.filas.size(); ++f) {
            QStringList textos;
            for (const informes::Celda& celda : a.tabla.filas[f])
                textos << celda.texto;
            const int fila = t->agregarFila(textos);
            if (f >= primeraTotal) {
                for (int c = 0; c < t->columnCount(); ++c) {
                    // agregarFila returns one more than the index item() expects for the new row.
                    // A cell without an item is left alone.
                    if (QTableWidgetItem* item = t->item(fila - 1, c)) {
                        QFont negrita = item->font();
                        negrita.setBold(true);
                        item->setFont(negrita);
                    }
                }
            }
        }
        // Done after the bold is set, because bold text is usually wider.
        t->resizeColumnsToContents();
        v.nota->setText(a.nota);
    }
    // Comes last, as it enables export and print from the new informe_.
    ocupado(false);
}

// Gives the section of the current tab, or tells the operator there are no sales and returns
// nullptr. The pointer goes into informe_ and is good only until that is replaced.
const informes::Apartado* FrmInformesVentas::apartadoEnVista() const {
    const int i = tabInformes->currentIndex();
    if (informe_.vacio || i < 0 || static_cast<size_t>(i) >= informe_.apartados.size()) {
        dialogos().mensaje(informes::kSinVentas, Icono::Informacion, Botones::Aceptar, kTitulo);
        return nullptr;
    }
    return &informe_.apartados[static_cast<size_t>(i)];
}

void FrmInformesVentas::cmdExportar_Click() {
    const informes::Apartado* a = apartadoEnVista();
    if (!a)
        return;
    const QString carpeta = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const std::optional<QString> ruta =
        dialogos().guardarFichero(QStringLiteral("Exportar a CSV"),
                                  QDir(carpeta).filePath(informes::nombreFichero(informe_, *a)),
                                  QStringLiteral("Texto CSV (*.csv)"));
    if (!ruta)
        return;
    // Written whole or not at all: a file left half written would open as
    // a report with days missing.
    QSaveFile fichero(*ruta);
    // The chain stops at the first failure, so errorString() describes that one. Until commit()
    // the data sits in a temporary file, and a file already at that path keeps its contents.
    if (!fichero.open(QIODevice::WriteOnly) || fichero.write(informes::csv(a->tabla)) < 0 ||
        !fichero.commit()) {
        dialogos().mensaje(QStringLiteral("No se pudo guardar el fichero '%1': %2")
                               .arg(*ruta, fichero.errorString()),
                           Icono::Critico, Botones::Aceptar, kTitulo);
        return;
    }
    lblEstado->setText(QStringLiteral("Guardado en ") + QDir::toNativeSeparators(*ruta) + u'.');
}

void FrmInformesVentas::cmdImprimir_Click() {
    const informes::Apartado* a = apartadoEnVista();
    if (!a)
        return;
    const OpcionesDocumento opciones = opcionesInformeVentas();
    const QString& impresora = opciones.impresora;
    if (impresora.isEmpty()) {
        dialogos().mensaje(QStringLiteral("No se puede imprimir el informe al no haber "
                                          "configurada Impresora en A4"),
                           Icono::Critico, Botones::Aceptar, kTitulo);
        return;
    }
    SeleccionaImpresora(impresora);
    const Documento documento{QStringLiteral("Informe de ventas"), rutina::ImprimeInformeVentas,
                              QStringLiteral("Error durante la impresión del informe")};
    // The printer is already selected when the surface is created. A roll and an A4 sheet differ
    // in width and in how the page is prepared and ended; the same function draws the report on
    // both.
    imprimirDocumento(documento, [&] {
        SuperficieImpresion hoja(documento.nombre);
        if (!opciones.fuente.isEmpty())
            hoja.ponerFuente(opciones.fuente);
        const Papel papel = opciones.papel;
        if (papel != Papel::A4) {
            // A receipt roll: its printable width, one page as long as the report.
            prepararRollo(hoja, papel);
            informes::imprimir(informe_, *a, hoja, anchoImprimibleMm(papel));
            terminarRollo(hoja, papel, hoja.fondo(), opciones.cortarPapel);
            return;
        }
        hoja.ponerPapel(QPageSize::A4);
        hoja.ponerOrientacion(QPageLayout::Portrait);
        informes::imprimir(informe_, *a, hoja, kAnchoA4);
        hoja.finDocumento();
    });
}

// Esc during a computation only cancels it; the window stays, and a further Esc closes it once
// nothing is running.
void FrmInformesVentas::reject() {
    if (calculo_.enCurso()) {
        calculo_.cancelar();
        return;
    }
    QDialog::reject();
}

void FrmInformesVentas::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    // Today's sales as soon as the window is on screen.
    if (!mostrada_) {
        // Once per window: shown again, it keeps the report and the range the operator had.
        mostrada_ = true;
        elegirRango();
    }
}

void FrmInformesVentas::closeEvent(QCloseEvent* evento) {
    // Closed from anywhere (the title bar, a change of database): the
    // computation stops with it.
    calculo_.cancelar();
    // cancelar goes first because QDialog::closeEvent calls reject(), and that would keep the
    // window open while a computation was still running.
    QDialog::closeEvent(evento);
}

} // namespace platora
