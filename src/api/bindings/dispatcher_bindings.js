// dispatcher_bindings.js: the page-side entry of the object protocol. Runs
// in every script context of the renderer and fills the global
// qvDispatcher, which the qv.gui modules receive as |qv|. The natives that
// reach the browser or Node throw in a frame without Node.

var qvDispatcher = qvDispatcher || {};

(function() {
  native function RequireQvGui();
  native function GetAbsolutePath();
  native function GetShellIdForCurrentContext();
  native function GetRoutingIDForCurrentContext();
  native function CreateShell();
  native function AllocateObject();
  native function DeallocateObject();
  native function CallObjectMethod();
  native function CallObjectMethodSync();
  native function CallStaticMethod();
  native function CallStaticMethodSync();
  native function CrashRenderer();
  native function SetCrashDumpDir();
  native function AllocateId();
  native function GetNSStringWithFixup();
  native function GetNSStringFWithFixup();

  // Looked up when used: only pages with Node have process and global.
  function v8Util() {
    return process.binding('v8_util');
  }

  function constructorName(object) {
    return v8Util().getConstructorName(object);
  }

  // Runs once the page object was collected, on a stand-in that carries its
  // id. The page may be gone by then; its view's objects are freed with the
  // view, so a refusal here is not an error.
  function destroyObject(object) {
    try {
      DeallocateObject(object.id);
    } catch (e) {
    }
  }

  qvDispatcher.requireQvGui = RequireQvGui;

  qvDispatcher.allocateObject = function(object, option) {
    var id = AllocateId();
    AllocateObject(id, constructorName(object), option);
    Object.defineProperty(object, 'id', {
      value: id,
      writable: false,
      enumerable: true,
      configurable: false
    });
    v8Util().setDestructor(object, destroyObject);
    // Held weakly: nothing deletes from it.
    global.__qvObjectsRegistry.set(id, object);
  };

  qvDispatcher.deallocateObject = function(object) {
    DeallocateObject(object.id);
  };

  qvDispatcher.callObjectMethod = function(object, method, args) {
    CallObjectMethod(object.id, constructorName(object), method, args);
  };

  qvDispatcher.callObjectMethodSync = function(object, method, args) {
    return CallObjectMethodSync(object.id, constructorName(object), method,
                                args);
  };

  qvDispatcher.callStaticMethod = CallStaticMethod;
  qvDispatcher.callStaticMethodSync = CallStaticMethodSync;
  qvDispatcher.getAbsolutePath = GetAbsolutePath;
  qvDispatcher.getShellIdForCurrentContext = GetShellIdForCurrentContext;
  qvDispatcher.getRoutingIDForCurrentContext = GetRoutingIDForCurrentContext;
  qvDispatcher.createShell = CreateShell;
  qvDispatcher.crashRenderer = CrashRenderer;
  qvDispatcher.setCrashDumpDir = SetCrashDumpDir;
  qvDispatcher.allocateId = AllocateId;
  qvDispatcher.getNSStringWithFixup = GetNSStringWithFixup;
  qvDispatcher.getNSStringFWithFixup = GetNSStringFWithFixup;
})();
