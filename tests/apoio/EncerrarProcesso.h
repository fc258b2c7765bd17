// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QProcess;

// Asks a running process to end, and kills it when it does not within seconds.
void encerrarProcesso(QProcess& processo);
