// app.js: the qv.gui App object.
