#include "content/browser/browser_main_loop.h"

#include "content/browser/utility_process_host_impl.h"
#include "content/browser/geolocation/geolocation_provider.h"

#include "content/browser/loader/resource_dispatcher_host_impl.h"
#include "content/public/browser/content_browser_client.h"
#include "content/public/common/content_client.h"

#include "base/logging.h"
#include "base/message_loop/message_loop.h"
#include "base/run_loop.h"
#include "content/browser/browser_thread_impl.h"
#include "content/browser/dom_storage/dom_storage_context_impl.h"
#include "content/browser/fork_server/fork_server.h"
#include "content/browser/notification_service_impl.h"
#include "content/browser/renderer_host/render_process_host_impl.h"
#include "content/public/browser/browser_main_parts.h"
#include "content/public/browser/content_browser_client.h"
#include "content/public/common/content_client.h"
#include "content/public/common/main_function_params.h"

namespace content {

BrowserMainLoop::BrowserMainLoop(const MainFunctionParams& parameters)
    : parameters_(parameters) {}

BrowserMainLoop::~BrowserMainLoop() {
  // The parts go before the loop and the notification service they use.
  parts_.reset();
  notification_service_.reset();
}

void BrowserMainLoop::Init() {
  ContentClient* client = GetContentClient();
  if (client && client->browser())
    parts_.reset(client->browser()->CreateBrowserMainParts(parameters_));
  if (!parts_)
    parts_.reset(new BrowserMainParts());
}

void BrowserMainLoop::EarlyInitialization() {
  parts_->PreEarlyInitialization();
  parts_->PostEarlyInitialization();
}

void BrowserMainLoop::InitializeToolkit() {
  parts_->ToolkitInitialized();
}

void BrowserMainLoop::MainMessageLoopStart() {
  parts_->PreMainMessageLoopStart();
  if (!base::MessageLoop::current())
    main_message_loop_.reset(new base::MessageLoop(base::MessageLoop::TYPE_UI));
  base::MessageLoop::current()->set_thread_name("CrBrowserMain");
  // The UI thread is the main thread's loop.
  main_thread_.reset(
      new BrowserThreadImpl(BrowserThread::UI, base::MessageLoop::current()));
  if (!NotificationServiceImpl::current())
    notification_service_.reset(new NotificationServiceImpl());
  parts_->PostMainMessageLoopStart();
}

int BrowserMainLoop::CreateStartupTasks() {
  result_code_ = parts_->PreCreateThreads();
  if (result_code_ > 0)
    return result_code_;
  result_code_ = CreateThreads();
  if (result_code_ > 0)
    return result_code_;
  parts_->PreMainMessageLoopRun();
  return result_code_;
}

int BrowserMainLoop::CreateThreads() {
  BrowserThreadImpl::CreateBlockingPool();
  // All threads start at once; each is registered once its loop exists
  // (waiting for them one by one cost a scheduling delay each).
  for (int id = BrowserThread::UI + 1; id < BrowserThread::ID_COUNT; ++id) {
    threads_[id].reset(
        new BrowserThreadImpl(static_cast<BrowserThread::ID>(id)));
    if (!threads_[id]->StartNoWait()) {
      LOG(ERROR) << "Cannot start the browser thread "
                 << BrowserThread::GetThreadName(
                        static_cast<BrowserThread::ID>(id));
      for (int started = BrowserThread::UI + 1; started < id; ++started)
        threads_[started]->FinishStart();
      return 1;
    }
  }
  for (int id = BrowserThread::UI + 1; id < BrowserThread::ID_COUNT; ++id)
    threads_[id]->FinishStart();
  threads_created_ = true;

  // Every renderer's resource request goes through this host.
  resource_dispatcher_host_.reset(new ResourceDispatcherHostImpl());
  if (GetContentClient() && GetContentClient()->browser())
    GetContentClient()->browser()->ResourceDispatcherHostCreated();
  return 0;
}

void BrowserMainLoop::RunMainMessageLoopParts() {
  if (!parts_->MainMessageLoopRun(&result_code_))
    base::RunLoop().Run();
}

void BrowserMainLoop::ShutdownThreadsAndCleanUp() {
  // Hosts deleted soon by the last tasks go now; those still alive lose
  // their channels while the IO thread still runs. This comes before the
  // embedder's clean-up, which closes the browser contexts and so their
  // cookie stores: no renderer may write a cookie (and be told it was
  // written) after the store's last commit.
  base::MessageLoop::current()->RunUntilIdle();
  RenderProcessHostImpl::ShutDownAllHosts();
  base::MessageLoop::current()->RunUntilIdle();

  parts_->PostMainMessageLoopRun();
  // The location provider's thread ends before the browser threads.
  GeolocationProvider::GetInstance()->Shutdown();
  base::MessageLoop::current()->RunUntilIdle();
  // Its loaders live on the IO thread: it goes there, before that thread
  // stops.
  if (resource_dispatcher_host_) {
    BrowserThread::DeleteSoon(BrowserThread::IO, FROM_HERE,
                              resource_dispatcher_host_.release());
  }
  // Utility processes still at work are let go with their hosts.
  BrowserThread::PostTask(
      BrowserThread::IO, FROM_HERE,
      base::Bind(&UtilityProcessHostImpl::DeleteAllHosts));

  for (int id = BrowserThread::ID_COUNT - 1; id > BrowserThread::UI; --id) {
    if (threads_[id]) {
      threads_[id]->Stop();
      threads_[id].reset();
    }
  }
  // The children the launcher thread would have taken with it.
  ForkServer::KillChildren();
  // After the threads: they may have posted blocking work while stopping.
  BrowserThreadImpl::ShutdownThreadPool();
  // Every renderer's last storage request has been taken (the IO thread is
  // gone): what is still pending goes to the files.
  DOMStorageContextImpl::FlushAll();

  parts_->PostDestroyThreads();
  main_thread_.reset();
}

}  // namespace content
