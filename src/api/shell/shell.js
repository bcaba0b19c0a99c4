// shell.js: the qv.gui Shell functions, the OS shell's actions on a URI or a
// file. Run as function(qv, exports, window, inherits) in the renderer's Node
// context.

exports.Shell = {
  openExternal: function(uri) {
    qv.callStaticMethod('Shell', 'OpenExternal', [ String(uri) ]);
  },
  openItem: function(path) {
    qv.callStaticMethod('Shell', 'OpenItem', [ String(path) ]);
  },
  showItemInFolder: function(path) {
    qv.callStaticMethod('Shell', 'ShowItemInFolder', [ String(path) ]);
  },
};
