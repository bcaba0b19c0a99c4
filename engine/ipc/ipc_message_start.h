// Copyright (c) The qv authors.
// Message classes. A message type is (class << 16) | number, so each class
// owns 65536 type numbers. The values are part of the wire format: append new
// classes with explicit values, never renumber.

#ifndef IPC_IPC_MESSAGE_START_H_
#define IPC_IPC_MESSAGE_START_H_

enum IPCMessageStart {
  AutomationMsgStart = 0,
  FrameMsgStart = 1,
  ViewMsgStart = 2,
  UtilityMsgStart = 3,
  InputMsgStart = 4,
  TestMsgStart = 5,
  ChildProcessMsgStart = 8,
  WorkerMsgStart = 10,
  ResourceMsgStart = 14,
  FileUtilitiesMsgStart = 18,
  DOMStorageMsgStart = 22,
  PrintMsgStart = 41,
  // The extension framework's messages.
  ExtensionMsgStart = 43,
  // The utility process's start-up ping (0x300069) and its process-started
  // answer (0x3000B2).
  ChromeUtilityMsgStart = 48,
  QvMsgStart = 53,
  // Form autocomplete between a page's frame and the browser.
  AutofillMsgStart = 62,
  // Pepper plug-in instances: renderer, browser and plug-in process.
  PpapiMsgStart = 71,
  ChromeUtilityPrintingMsgStart = 91,
  // Page notifications between a renderer and the browser.
  PlatformNotificationMsgStart = 95,
  // Pages' WebSocket connections, which the browser makes.
  WebSocketMsgStart = 96,
  // Devtools protocol sessions between the browser and a page's renderer.
  DevToolsMsgStart = 97,
  // Pages' requests for capture devices, their position and speech
  // recognition.
  DeviceRequestMsgStart = 104,
  // Type numbers of this class are reserved for the IPC layer itself.
  IPCTestMsgStart = 120,
  LastIPCMsgStart  // Must come last.
};

#endif  // IPC_IPC_MESSAGE_START_H_
