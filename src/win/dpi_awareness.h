// Makes the process aware of the screens' DPI, as far as the system lets it.

#ifndef QV_SRC_WIN_DPI_AWARENESS_H_
#define QV_SRC_WIN_DPI_AWARENESS_H_

namespace qv {

void EnableDpiAwareness();

}  // namespace qv

#endif  // QV_SRC_WIN_DPI_AWARENESS_H_
