// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The banner server could not be reached or gave no usable answer. Thrown by
// value; nothing shows it to the user.
class ErroComunicacaoException {};
