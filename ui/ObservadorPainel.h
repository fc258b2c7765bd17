// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Told after anything the panel shows has changed, whatever changed it (the
// face, the keys, assistive technology or the remote): the tempo, the
// signature, the bar, the sounds, or whether the metronome plays.
class ObservadorPainel {
public:
    virtual void painelMudou() = 0;

protected:
    ~ObservadorPainel() = default;
};
