#ifndef CONTENT_UTILITY_UTILITY_MAIN_H_
#define CONTENT_UTILITY_UTILITY_MAIN_H_

namespace content {

struct MainFunctionParams;

// The utility process's main: a plain loop, the IO thread and the utility
// thread on descriptor 3, until the browser closes the channel.
int UtilityMain(const MainFunctionParams& parameters);

}  // namespace content

#endif  // CONTENT_UTILITY_UTILITY_MAIN_H_
