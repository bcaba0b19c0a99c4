/*
 * Exercises delivery by type and source, and the end of registrations through their registrars.
 * Observers record what reaches them, registrars tie them to a type and a source, and the tests
 * call Notify and compare the records. The service is constructed first in each test: that makes
 * it the current one, and the registrars are handed no service of their own.
 */
#include <vector>

#include "content/browser/notification_service_impl.h"
#include "content/public/browser/notification_observer.h"
#include "content/public/browser/notification_registrar.h"
#include "content/public/browser/notification_service.h"
#include "content/public/browser/notification_types.h"
#include "gtest/gtest.h"

namespace content {
namespace {

class RecordingObserver : public NotificationObserver {
 public:
  void Observe(int type,
               const NotificationSource& source,
               const NotificationDetails& details) override {
    types.push_back(type);
    // Only the address is kept and it is not read through, so the tests compare pointers and a
    // notification without details can be recorded too.
    last_details = Details<int>(details).ptr();
    if (on_observe)
      on_observe();
  }
  std::vector<int> types;
  int* last_details = nullptr;
  std::function<void()> on_observe;
};

TEST(NotificationServiceTest, DeliversBySourceAndToAllSources) {
  NotificationServiceImpl service;
  EXPECT_EQ(&service, NotificationService::Current());
  int source_a = 0;
  int source_b = 0;
  int details = 19;
  RecordingObserver of_a, of_all;
  NotificationRegistrar registrar_a, registrar_all;
  registrar_a.Add(&of_a, NOTIFICATION_RENDERER_PROCESS_CLOSED,
                  Source<int>(&source_a));
  registrar_all.Add(&of_all, NOTIFICATION_RENDERER_PROCESS_CLOSED,
                    NotificationService::AllSources());

  // Sources are told apart by address: both ints hold 0, yet of_a must not hear about source_b.
  service.Notify(NOTIFICATION_RENDERER_PROCESS_CLOSED, Source<int>(&source_b),
                 Details<int>(&details));
  EXPECT_TRUE(of_a.types.empty());
  ASSERT_EQ(1u, of_all.types.size());
  EXPECT_EQ(&details, of_all.last_details);

  service.Notify(NOTIFICATION_RENDERER_PROCESS_CLOSED, Source<int>(&source_a),
                 Details<int>(&details));
  EXPECT_EQ(1u, of_a.types.size());
  EXPECT_EQ(2u, of_all.types.size());

  // Another type reaches neither.
  service.Notify(NOTIFICATION_NAV_ENTRY_TITLE_UPDATED, Source<int>(&source_a),
                 NotificationService::NoDetails());
  EXPECT_EQ(1u, of_a.types.size());
  EXPECT_EQ(2u, of_all.types.size());
}

TEST(NotificationServiceTest, RegistrarRemovesItselfAndDuringDelivery) {
  NotificationServiceImpl service;
  int source = 0;
  RecordingObserver first, second;
  // Declared after the observers, so it is destroyed before them and does not outlive what it
  // points at.
  NotificationRegistrar registrar_second;
  {
    NotificationRegistrar registrar_first;
    registrar_first.Add(&first, 13, Source<int>(&source));
    registrar_second.Add(&second, 13, Source<int>(&source));
    // The first observer unregisters the second while delivering.
    first.on_observe = [&] { registrar_second.RemoveAll(); };
    service.Notify(13, Source<int>(&source), NotificationService::NoDetails());
    EXPECT_EQ(1u, first.types.size());
    // The first observer was registered earlier and runs earlier, so the removal already counts
    // within the same Notify call.
    EXPECT_TRUE(second.types.empty());
    EXPECT_TRUE(registrar_second.IsEmpty());
  }
  // The first registrar is gone with its registration.
  service.Notify(13, Source<int>(&source), NotificationService::NoDetails());
  EXPECT_EQ(1u, first.types.size());
}

}  // namespace
}  // namespace content
