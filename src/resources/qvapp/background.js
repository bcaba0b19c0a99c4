// The built-in app's first background script. It runs in the app's
// background page, before the package's "bg-script", and keeps the app's
// launch data for the scripts after it: qvApp.whenLaunched(callback) calls
// back with the data once the app has been launched (at once when it
// already was).
'use strict';

(() => {
  let launchData = null;
  const waiting = [];

  const whenLaunched = (callback) => {
    if (typeof callback !== 'function')
      throw new TypeError('qvApp.whenLaunched needs a function.');
    if (launchData)
      queueMicrotask(() => callback(launchData));
    else
      waiting.push(callback);
  };

  if (typeof chrome === 'object' && chrome.app && chrome.app.runtime) {
    chrome.app.runtime.onLaunched.addListener((data) => {
      launchData = data;
      for (const callback of waiting.splice(0))
        callback(data);
    });
  }

  Object.defineProperty(window, 'qvApp', {
    value: Object.freeze({ whenLaunched }),
    enumerable: false,
  });
})();
