// clipboard.js: the qv.gui Clipboard class.
