#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""What a screen reader finds in the running program.

Runs the built program under an X server of its own (Xvfb) on the D-Bus session
this script is started in (dbus-run-session), turns the screen reader flag on
as a screen reader does, and walks the program's accessible tree through the
AT-SPI registry: names, roles and states of the controls, the knob's value, the
events and values after key presses and after a speed trainer set through the
remote, and the labels of the practice window.

Usage: dbus-run-session -- python3 leitor_tela_test.py PROGRAM
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time

FALHAS = []


def conferir(condicao, mensagem):
    if not condicao:
        FALHAS.append(mensagem)
        print("FAIL:", mensagem, flush=True)


def iniciar_xvfb():
    leitura, escrita = os.pipe()
    xvfb = subprocess.Popen(
        # -noreset: a server resetting after its last client refuses the next one.
        ["Xvfb", "-displayfd", str(escrita), "-noreset", "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
        pass_fds=[escrita], stderr=subprocess.DEVNULL)
    os.close(escrita)
    with os.fdopen(leitura) as saida:
        numero = saida.readline().strip()
    if not numero:
        raise RuntimeError("Xvfb gave no display number")
    return xvfb, ":" + numero


def ligar_leitor_de_tela():
    """Sets org.a11y.Status.ScreenReaderEnabled, which starts the accessibility
    bus on this session: what a screen reader does when it starts."""
    subprocess.run(
        ["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
         "org.freedesktop.DBus.Properties.Set", "string:org.a11y.Status",
         "string:ScreenReaderEnabled", "variant:boolean:true"],
        check=True, stdout=subprocess.DEVNULL)


def pasta_programa(programa):
    """A copy of the program folder, so the settings the program saves and the
    banners it may replace stay out of the build."""
    origem = os.path.dirname(os.path.abspath(programa))
    destino = tempfile.mkdtemp(prefix="leitor-tela-")
    for nome in os.listdir(origem):
        caminho = os.path.join(origem, nome)
        alvo = os.path.join(destino, nome)
        if os.path.isdir(caminho) and nome != "Banner":
            os.symlink(caminho, alvo)
        elif os.path.isdir(caminho):
            shutil.copytree(caminho, alvo)
        else:
            shutil.copy2(caminho, alvo)
    with open(os.path.join(destino, "metronomo.ini"), "wb") as ini:
        ini.write(b"[geral]\r\ndriver=0\r\nidioma=English\r\n")
    return destino


def esperar(condicao, segundos, passo=None):
    limite = time.monotonic() + segundos
    while time.monotonic() < limite:
        if passo:
            passo()
        valor = condicao()
        if valor:
            return valor
        time.sleep(0.05)
    return condicao()


def main():
    programa = sys.argv[1]
    xvfb, tela = iniciar_xvfb()
    os.environ["DISPLAY"] = tela
    os.environ.pop("QT_QPA_PLATFORM", None)
    ligar_leitor_de_tela()

    # The registry is reached through the accessibility bus, known once the
    # screen reader flag has started it.
    import pyatspi
    from gi.repository import GLib

    pasta = pasta_programa(programa)
    ambiente = dict(os.environ, QT_QPA_PLATFORM="xcb")
    ambiente.pop("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", None)
    processo = subprocess.Popen([os.path.join(pasta, os.path.basename(programa))], env=ambiente)
    try:
        verificar(pyatspi, GLib, processo)
    finally:
        if processo.poll() is None:
            processo.terminate()
            try:
                processo.wait(10)
            except subprocess.TimeoutExpired:
                processo.kill()
        xvfb.terminate()
        xvfb.wait()
        shutil.rmtree(pasta, ignore_errors=True)
    if FALHAS:
        print(f"{len(FALHAS)} check(s) failed", flush=True)
        return 1
    print("all checks passed", flush=True)
    return 0


def descendentes(objeto):
    for indice in range(objeto.childCount):
        filho = objeto.getChildAtIndex(indice)
        if filho is None:
            continue
        yield filho
        yield from descendentes(filho)


def janela_do_programa(pyatspi):
    area = pyatspi.Registry.getDesktop(0)
    for indice in range(area.childCount):
        aplicacao = area.getChildAtIndex(indice)
        if aplicacao is None:
            continue
        for janela in range(aplicacao.childCount):
            quadro = aplicacao.getChildAtIndex(janela)
            if quadro is not None and quadro.name == "Metronome" and quadro.getRole() == pyatspi.ROLE_FRAME:
                return quadro
    return None


def verificar(pyatspi, GLib, processo):
    janela = esperar(lambda: processo.poll() is None and janela_do_programa(pyatspi), 90)
    conferir(janela, "the program's window is in the accessible tree")
    if not janela:
        return

    controles = {}
    for objeto in descendentes(janela):
        controles.setdefault(objeto.name, objeto)
    nomes_em_ordem = [janela.getChildAtIndex(i).name for i in range(janela.childCount)]
    conferir(nomes_em_ordem == [
        "Slower", "135 BPM", "Faster", "Tempo", "Close", "Minimise", "Setlist", "No preset",
        "Metronome mode", "Tap mode",
        "Start", "Stop", "Tap", "Beat", "Bar", "4/4", "Accents", "None", "Drums", "Volume",
        "Sounds and loudness", "0:00 played", "Practice", "Advertisement"],
        f"the window's children in reading order: {nomes_em_ordem}")

    esperados = [
        ("Start", pyatspi.ROLE_PUSH_BUTTON),
        ("Stop", pyatspi.ROLE_PUSH_BUTTON),
        ("Tap", pyatspi.ROLE_PUSH_BUTTON),
        ("Metronome mode", pyatspi.ROLE_RADIO_BUTTON),
        ("Tap mode", pyatspi.ROLE_RADIO_BUTTON),
        ("Slower", pyatspi.ROLE_PUSH_BUTTON),
        ("Faster", pyatspi.ROLE_PUSH_BUTTON),
        ("Close", pyatspi.ROLE_PUSH_BUTTON),
        ("Minimise", pyatspi.ROLE_PUSH_BUTTON),
        ("Tempo", pyatspi.ROLE_SLIDER),
        ("135 BPM", pyatspi.ROLE_LABEL),
        ("4/4", pyatspi.ROLE_COMBO_BOX),
        ("Accents", pyatspi.ROLE_PANEL),
        ("None", pyatspi.ROLE_COMBO_BOX),
        ("Drums", pyatspi.ROLE_COMBO_BOX),
        ("Volume", pyatspi.ROLE_SLIDER),
        ("Sounds and loudness", pyatspi.ROLE_PUSH_BUTTON),
        ("0:00 played", pyatspi.ROLE_LABEL),
        ("Practice", pyatspi.ROLE_PUSH_BUTTON),
        ("Setlist", pyatspi.ROLE_PUSH_BUTTON),
        ("No preset", pyatspi.ROLE_LABEL),
        ("Advertisement", pyatspi.ROLE_IMAGE),
    ]
    for nome, papel in esperados:
        objeto = controles.get(nome)
        conferir(objeto is not None, f"a control named {nome!r}")
        if objeto is not None:
            conferir(objeto.getRole() == papel,
                     f"{nome!r} is a {objeto.getRoleName()}, expected {pyatspi.Role(papel)}")
    for nome in ("Beat", "Bar"):
        objeto = controles.get(nome)
        conferir(objeto is not None and objeto.getLocalizedRoleName() == "indicator", f"{nome!r} is an indicator")
    conferir(controles["Advertisement"].childCount == 0, "the banner strip shows no inner parts")

    def estado(nome, qual):
        return controles[nome].getState().contains(qual)

    conferir(estado("Metronome mode", pyatspi.STATE_CHECKED), "metronome mode is checked")
    conferir(not estado("Tap mode", pyatspi.STATE_CHECKED), "tap mode is not checked")
    conferir(estado("Start", pyatspi.STATE_SHOWING), "Start is showing")
    conferir(not estado("Stop", pyatspi.STATE_SHOWING), "Stop is not showing")
    conferir(estado("Start", pyatspi.STATE_FOCUSABLE), "Start can take the focus")
    conferir("Space" in (controles["Start"].description or ""),
             f"Start's description names its key: {controles['Start'].description!r}")
    conferir("(P)" in (controles["Practice"].description or ""),
             f"Practice's description names its key: {controles['Practice'].description!r}")
    conferir(controles["0:00 played"].description == "Practice time",
             f"the time played is described: {controles['0:00 played'].description!r}")

    botao = controles["Tempo"]
    valor = botao.queryValue()
    conferir((valor.minimumValue, valor.maximumValue, valor.currentValue) == (30, 240, 135),
             f"the knob reads 30..240 at 135: {(valor.minimumValue, valor.maximumValue, valor.currentValue)}")
    # On Linux a list reads its value as its name and is named by its label.
    lista = controles["4/4"]
    rotulos = rotulos_de(pyatspi, lista)
    conferir(rotulos == ["Time signature"], f"the signature list is labelled 'Time signature': {rotulos}")
    for nome, rotulo in (("None", "Subdivision"), ("Drums", "Sound")):
        conferir(rotulos_de(pyatspi, controles[nome]) == [rotulo], f"the list {nome!r} is labelled {rotulo!r}")
    conferir(controles["Volume"].queryValue().currentValue == 100, "the volume reads 100")

    # The beat row: one mark per beat of the bar, its level as its value (the
    # lamps it lights) and in its description, with its key.
    linha = controles["Accents"]
    marcas = [linha.getChildAtIndex(i) for i in range(linha.childCount)]
    conferir([m.name for m in marcas] == ["Beat 1", "Beat 2", "Beat 3", "Beat 4"],
             f"the beat row has the marks of 4/4: {[m.name for m in marcas]}")
    conferir([m.getRole() for m in marcas] == [pyatspi.ROLE_PUSH_BUTTON] * 4, "each mark is a push button")
    conferir([m.queryValue().currentValue for m in marcas] == [3, 2, 2, 2],
             f"beat 1 strong, the others normal: {[m.queryValue().currentValue for m in marcas]}")
    conferir("strong" in marcas[0].description and "Enter" in marcas[0].description,
             f"beat 1's description tells its level and key: {marcas[0].description!r}")

    eventos = []
    contexto = GLib.MainContext.default()

    def girar_laco():
        while contexto.iteration(False):
            pass

    def ouvir(evento):
        eventos.append((evento.type, evento.source.name if evento.source else None))

    for tipo in ("object:property-change:accessible-value", "object:state-changed:showing", "focus:"):
        pyatspi.Registry.registerEventListener(ouvir, tipo)
    # The program learns of the new listeners through the registry.
    esperar(lambda: False, 1, girar_laco)

    # Keys go through the X server's test extension to the focused window, as
    # typed ones do.
    janela_x = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", "^Metronome$"],
                              capture_output=True, text=True, check=True).stdout.split()[0]
    subprocess.run(["xdotool", "windowfocus", "--sync", janela_x], check=True)

    def tecla(nome):
        conferir(processo.poll() is None, f"the program still runs before {nome}")
        conferir(subprocess.run(["xdotool", "key", nome]).returncode == 0, f"xdotool pressed {nome}")

    # Pressing a mark, as a reader's action does, sets its next level.
    acao = marcas[1].queryAction()
    acao.doAction([acao.getName(i) for i in range(acao.nActions)].index("Press"))
    conferir(esperar(lambda: marcas[1].queryValue().currentValue == 1, 10, girar_laco),
             f"pressing beat 2 makes it soft: {marcas[1].queryValue().currentValue}")
    conferir(esperar(lambda: ("object:property-change:accessible-value", "Beat 2") in eventos, 5, girar_laco),
             f"beat 2's new level is announced: {eventos}")

    tecla("Page_Up")
    conferir(esperar(lambda: valor.currentValue == 145, 10, girar_laco),
             f"Page Up turns the knob to 145: {valor.currentValue}")
    conferir(esperar(lambda: ("object:property-change:accessible-value", "Tempo") in eventos, 5, girar_laco),
             f"the knob's new value is announced: {eventos}")
    conferir(esperar(lambda: "145 BPM" in [janela.getChildAtIndex(i).name for i in range(janela.childCount)], 5),
             "the display reads 145 BPM")

    tecla("space")
    conferir(esperar(lambda: estado("Stop", pyatspi.STATE_SHOWING) and not estado("Start", pyatspi.STATE_SHOWING),
                     10, girar_laco), "Space shows Stop in Start's place")
    conferir(esperar(lambda: ("object:state-changed:showing", "Stop") in eventos, 5, girar_laco),
             f"Stop's showing is announced: {eventos}")

    tecla("d")
    conferir(esperar(lambda: controles["None"].name == "Eighths", 10, girar_laco),
             f"D moves the subdivision list to Eighths: {controles['None'].name}")

    tecla("Right")
    conferir(esperar(lambda: lista.name == "6/4", 10, girar_laco), f"Right moves the signature list to 6/4: {lista.name}")

    # Tab puts the focus on a control, which the reader is told of by name.
    tecla("Tab")
    conferir(esperar(lambda: any(tipo.startswith("focus") or tipo.startswith("object:state-changed:focused")
                                 for tipo, _ in eventos) or focado(pyatspi, janela), 5, girar_laco),
             "Tab gives a control the focus")

    # A speed trainer set through the remote changes the tempo at the next beat
    # 1 (6/4 at 145, a bar in 2.5 s); the reader hears the knob's new value, and
    # again when Stop brings it back to where the exercise started.
    eventos.clear()
    conferir(subprocess.run(
        ["gdbus", "call", "--session", "--dest", "example.metronomo.Metronomo",
         "--object-path", "/example/metronomo/Metronomo", "--method", "org.freedesktop.DBus.Properties.Set",
         "example.metronomo.Metronomo1", "Trainer", "<'step +5 every 1 to 160'>"],
        stdout=subprocess.DEVNULL).returncode == 0, "the remote sets a speed trainer")
    conferir(esperar(lambda: valor.currentValue == 150, 15, girar_laco),
             f"the trainer turns the knob to 150: {valor.currentValue}")
    conferir(esperar(lambda: ("object:property-change:accessible-value", "Tempo") in eventos, 5, girar_laco),
             f"the trainer's tempo is announced: {eventos}")
    eventos.clear()
    tecla("space")
    conferir(esperar(lambda: valor.currentValue == 145, 10, girar_laco),
             f"Stop brings the knob back to 145: {valor.currentValue}")
    conferir(esperar(lambda: ("object:property-change:accessible-value", "Tempo") in eventos, 5, girar_laco),
             f"the knob's return is announced: {eventos}")

    # P opens the practice window, whose controls are named by their labels.
    tecla("p")
    pratica = esperar(lambda: dialogo(pyatspi, janela, "Practice"), 10, girar_laco)
    conferir(pratica, "P opens the practice window")
    if pratica:
        rotulados = {}
        for objeto in descendentes(pratica):
            for rotulo in rotulos_de(pyatspi, objeto):
                rotulados[rotulo] = objeto
        for rotulo in ("Count-in", "Tempo change", "Direction", "Step", "Every", "Rate", "Target tempo",
                       "Silent bars", "Play", "Then mute", "Chance per bar"):
            conferir(rotulo in rotulados, f"a control of the practice window is labelled {rotulo!r}: "
                                          f"{sorted(rotulados)}")
        # The remote's trainer goes in steps: their size applies, a ramp's rate does not.
        if "Step" in rotulados and "Rate" in rotulados:
            conferir(rotulados["Step"].getState().contains(pyatspi.STATE_ENABLED)
                     and not rotulados["Rate"].getState().contains(pyatspi.STATE_ENABLED),
                     "with a trainer in steps, the step can be changed and the ramp's rate cannot")
        tecla("Escape")
        conferir(esperar(lambda: not dialogo(pyatspi, janela, "Practice"), 10, girar_laco),
                 "Esc closes the practice window")
    subprocess.run(["xdotool", "windowfocus", "--sync", janela_x], check=True)

    tecla("ctrl+q")
    try:
        codigo = processo.wait(30)
    except subprocess.TimeoutExpired:
        codigo = None
    conferir(codigo == 0, f"Ctrl+Q ends the program normally: {codigo}")


def rotulos_de(pyatspi, objeto):
    return [alvo.name for relacao in objeto.getRelationSet()
            if relacao.getRelationType() == pyatspi.RELATION_LABELLED_BY
            for alvo in (relacao.getTarget(i) for i in range(relacao.getNTargets()))]


def dialogo(pyatspi, janela, nome):
    """The program's window of that name while it shows."""
    aplicacao = janela.parent
    for indice in range(aplicacao.childCount if aplicacao else 0):
        quadro = aplicacao.getChildAtIndex(indice)
        if (quadro is not None and quadro.name == nome and quadro.getRole() == pyatspi.ROLE_DIALOG
                and quadro.getState().contains(pyatspi.STATE_SHOWING)):
            return quadro
    return None


def focado(pyatspi, janela):
    return any(objeto.getState().contains(pyatspi.STATE_FOCUSED) for objeto in descendentes(janela))


if __name__ == "__main__":
    sys.exit(main())
