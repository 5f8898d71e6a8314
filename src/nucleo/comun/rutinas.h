/*
 * Names the codes that identify a procedure in an error message. Every entry is a constant
 * QString, so the compiler cannot tell one from another: passing the wrong name still builds, and
 * the message then points to the wrong procedure. The list runs in ascending order of code, with
 * entries that share a code side by side, so a clash shows as soon as a new line is put in its
 * place. Being inline, each constant is a single object however many sources include the header.
 */
#pragma once

#include <QString>

namespace platora {

// The routine code each procedure passes to AvisoError, so that whoever reads
// the error message knows which procedure failed. Codes are fixed: staff and
// support quote them, so an existing code never changes meaning. A few are
// shared by two procedures of different windows.
namespace rutina {

// Close in spelling to AbrirCajon, which is code 73; check the number when choosing between them.
inline const QString AbreCajon = QStringLiteral("1");
// Shares its name with the function platora::FormatoImporte, as FormatoComa below does with its
// own function. The rutina namespace keeps them apart, so callers need the rutina:: prefix: a
// using directive for it inside platora would make the bare name ambiguous.
inline const QString FormatoImporte = QStringLiteral("7");
inline const QString AcortaCorto = QStringLiteral("8");
inline const QString AlineaDerecha = QStringLiteral("12");
inline const QString PartirDireccion = QStringLiteral("13");
inline const QString FormatoComa = QStringLiteral("17");
inline const QString Arranque = QStringLiteral("20");
inline const QString ImpresoraA4 = QStringLiteral("21");
inline const QString GuardarConfiguracion = QStringLiteral("22");
// The numbers skip, here from 22 to 24, so a code cannot be worked out from its position in the
// list. ImprimeFactura, without the suffix, is 34.
inline const QString ImprimeFacturaGenerica = QStringLiteral("24");
inline const QString ImpresoraCocina = QStringLiteral("25");
inline const QString ImpresoraFactura = QStringLiteral("26");
inline const QString ImpresoraTiket = QStringLiteral("27");
inline const QString ImprimeCocinaGenerica = QStringLiteral("28");
inline const QString BorrarLineaComanda = QStringLiteral("29");
inline const QString IntroducirPedido = QStringLiteral("30");
inline const QString FacturarMesa = QStringLiteral("31");
inline const QString ControlPedido_Click = QStringLiteral("32");
inline const QString AcortaLargo = QStringLiteral("33");
inline const QString ImprimeFactura = QStringLiteral("34");
inline const QString CerrarVentas = QStringLiteral("36");
inline const QString ImprimeCierre = QStringLiteral("37");
inline const QString ImprimeCierreGenerico = QStringLiteral("38");
inline const QString PlatosAgregar = QStringLiteral("39");
inline const QString PlatosBorrar = QStringLiteral("40");
inline const QString PlatosRenovar = QStringLiteral("41");
inline const QString PlatosActualizar = QStringLiteral("42");
inline const QString PlatosCuadricula = QStringLiteral("43");
inline const QString PlatosMostrar = QStringLiteral("44");
inline const QString PlatosCargar = QStringLiteral("45");
inline const QString BuscarPedidosCursados = QStringLiteral("46");
// The MesasOcupadas events have separate codes, 48 to 52, so the number tells which handler
// failed, with 50 as the exception because another entry uses it too.
inline const QString MesasOcupadas_MouseUp = QStringLiteral("48");
inline const QString MesasOcupadas_LostFocus = QStringLiteral("49");
inline const QString MesasOcupadas_MouseDown = QStringLiteral("50");
// Same code as MesasOcupadas_MouseDown: a message with 50 does not by itself say which of the two
// failed.
inline const QString ListadoRejilla = QStringLiteral("50");
inline const QString MesasOcupadas_Click = QStringLiteral("51");
inline const QString MesasOcupadas_DblClick = QStringLiteral("52");
inline const QString ImprimeCocina = QStringLiteral("53");
inline const QString FuenteTitulo = QStringLiteral("55");
inline const QString FuenteSubTitulo = QStringLiteral("56");
inline const QString FuenteNormal = QStringLiteral("57");
inline const QString Descuento_Click = QStringLiteral("58");
inline const QString Descuento_GotFocus = QStringLiteral("59");
inline const QString Descuento_Intro = QStringLiteral("60");
inline const QString Descuento_LostFocus = QStringLiteral("61");
inline const QString Entregado_Click = QStringLiteral("62");
inline const QString FormaPago_Intro = QStringLiteral("63");
inline const QString CobrarYSalir = QStringLiteral("64");
// Not to be confused with ImprimeCierre, which is 37.
inline const QString ImprimirCierre = QStringLiteral("65");
inline const QString TotalesCierre = QStringLiteral("66");
inline const QString ClientesCuadricula = QStringLiteral("67");
inline const QString SeccionesCuadricula = QStringLiteral("68");
inline const QString NuevoPedido = QStringLiteral("69");
inline const QString ImprimirPedido = QStringLiteral("71");
inline const QString RellenaSecciones = QStringLiteral("72");
inline const QString AbrirCajon = QStringLiteral("73");
inline const QString AgregarLineaComanda = QStringLiteral("74");
inline const QString AgregarLineaTelefono = QStringLiteral("75");
inline const QString PasarAMesa = QStringLiteral("76");
inline const QString BuscarCliente = QStringLiteral("77");
inline const QString BuscarPlatoComanda = QStringLiteral("78");
inline const QString BuscarPlatoTelefono = QStringLiteral("79");
inline const QString CancelarPedido = QStringLiteral("80");
inline const QString CancelarMesa = QStringLiteral("81");
inline const QString CobrarPedido = QStringLiteral("82");
inline const QString EntrarMesa = QStringLiteral("83");
inline const QString Facturar = QStringLiteral("84");
inline const QString FinEntrada = QStringLiteral("85");
inline const QString ConfirmarPedido = QStringLiteral("86");
inline const QString ImprimirPedidoTelefonico = QStringLiteral("87");
inline const QString BotonesPlatos = QStringLiteral("88");
inline const QString BotonesSecciones = QStringLiteral("89");
inline const QString MesasLibres_Click = QStringLiteral("90");
inline const QString LineasPedidoCursado = QStringLiteral("91");
inline const QString Telefono_KeyPress = QStringLiteral("92");
inline const QString LiberarMesaComprobar = QStringLiteral("93");
inline const QString ControlCaja = QStringLiteral("97");
inline const QString BuscarClienteTecleo = QStringLiteral("98");
inline const QString BuscarClienteBuscar = QStringLiteral("99");
// 99 and 100 each stand for two procedures: BuscarClienteBuscar or QuitarFacturaSeleccion for 99,
// BuscarClienteCerrar or QuitarFacturaBorrar for 100. Whoever traces such a message also has to
// know what the operator was doing.
inline const QString QuitarFacturaSeleccion = QStringLiteral("99");
// From here the codes have three digits. As text "100" sorts before "99", so ordering codes by
// number means converting them first.
inline const QString BuscarClienteCerrar = QStringLiteral("100");
inline const QString QuitarFacturaBorrar = QStringLiteral("100");
inline const QString RegistraCobro = QStringLiteral("101");
inline const QString LeerCobros = QStringLiteral("102");
inline const QString MesasCobradas_Click = QStringLiteral("103");
inline const QString EditarLineaComanda = QStringLiteral("104");
inline const QString CompruebaApertura = QStringLiteral("105");
inline const QString Form_Load = QStringLiteral("106");
inline const QString GuardarLineaCocina = QStringLiteral("107");
inline const QString ActualizaStock = QStringLiteral("108");
// Equal to ActualizaStock as a string, so a comparison of codes cannot separate the two.
inline const QString StockAlmacen = QStringLiteral("108");
// Beyond the original procedures.
inline const QString ImprimeInformeVentas = QStringLiteral("109");

} // namespace rutina
} // namespace platora
