// The main function of a pepper plug-in's process.

#ifndef CONTENT_PPAPI_PLUGIN_PPAPI_PLUGIN_MAIN_H_
#define CONTENT_PPAPI_PLUGIN_PPAPI_PLUGIN_MAIN_H_

namespace content {

struct MainFunctionParams;

// Loads the library of "ppapi-plugin-path" and serves its instances until
// the browser goes. 1 when the library does not load or lacks its entry
// points.
int PpapiPluginMain(const MainFunctionParams& parameters);

}  // namespace content

#endif  // CONTENT_PPAPI_PLUGIN_PPAPI_PLUGIN_MAIN_H_
