// Copyright (c) The qv authors.
// ObserverList<T>: a list of observers in registration order that may be
// changed while it is being notified. An observer removed during a pass is
// not called again in it; an observer added during a pass is called in it
// only with NOTIFY_ALL. Use FOR_EACH_OBSERVER(T, list, Method(args)).

#ifndef BASE_OBSERVER_LIST_H_
#define BASE_OBSERVER_LIST_H_

#include <stddef.h>

#include <algorithm>
#include <limits>
#include <vector>

#include "base/logging.h"
#include "base/memory/weak_ptr.h"

namespace base {

template <class ObserverType>
class ObserverListBase
    : public SupportsWeakPtr<ObserverListBase<ObserverType>> {
 public:
  enum NotificationType {
    // Observers added during a notification are notified in it too.
    NOTIFY_ALL,
    // Only observers present when the notification started are notified.
    NOTIFY_EXISTING_ONLY
  };

  // Walks the list; safe against additions, removals and destruction of the
  // list itself during the walk.
  class Iterator {
   public:
    explicit Iterator(ObserverListBase<ObserverType>* list)
        : list_(list->AsWeakPtr()),
          index_(0),
          max_index_(list->type_ == NOTIFY_ALL
                         ? std::numeric_limits<size_t>::max()
                         : list->observers_.size()) {
      ++list_->notify_depth_;
    }
    ~Iterator() {
      if (list_ && --list_->notify_depth_ == 0)
        list_->Compact();
    }
    Iterator(const Iterator&) = delete;
    Iterator& operator=(const Iterator&) = delete;

    ObserverType* GetNext() {
      if (!list_)
        return nullptr;
      std::vector<ObserverType*>& observers = list_->observers_;
      size_t max = std::min(max_index_, observers.size());
      while (index_ < max && !observers[index_])
        ++index_;
      return index_ < max ? observers[index_++] : nullptr;
    }

   private:
    WeakPtr<ObserverListBase<ObserverType>> list_;
    size_t index_;
    size_t max_index_;
  };

  ObserverListBase() : type_(NOTIFY_ALL) {}
  explicit ObserverListBase(NotificationType type) : type_(type) {}
  ObserverListBase(const ObserverListBase&) = delete;
  ObserverListBase& operator=(const ObserverListBase&) = delete;

  // Adding an observer twice is a bug; the second add is ignored.
  void AddObserver(ObserverType* obs) {
    CHECK(obs) << "null observer";
    if (HasObserver(obs)) {
      NOTREACHED() << "observers can only be added once";
      return;
    }
    observers_.push_back(obs);
  }

  // Removing an observer that is not in the list does nothing.
  void RemoveObserver(ObserverType* obs) {
    auto it = std::find(observers_.begin(), observers_.end(), obs);
    if (it == observers_.end() || !obs)
      return;
    if (notify_depth_)
      *it = nullptr;
    else
      observers_.erase(it);
  }

  bool HasObserver(const ObserverType* observer) const {
    if (!observer)
      return false;
    return std::find(observers_.begin(), observers_.end(), observer) !=
           observers_.end();
  }

  void Clear() {
    if (notify_depth_)
      std::fill(observers_.begin(), observers_.end(), nullptr);
    else
      observers_.clear();
  }

 protected:
  size_t size() const {
    return std::count_if(observers_.begin(), observers_.end(),
                         [](ObserverType* o) { return o != nullptr; });
  }

  void Compact() {
    observers_.erase(std::remove(observers_.begin(), observers_.end(), nullptr),
                     observers_.end());
  }

 private:
  friend class Iterator;

  std::vector<ObserverType*> observers_;
  int notify_depth_ = 0;
  NotificationType type_;
};

template <class ObserverType, bool check_empty = false>
class ObserverList : public ObserverListBase<ObserverType> {
 public:
  typedef typename ObserverListBase<ObserverType>::NotificationType
      NotificationType;

  ObserverList() = default;
  explicit ObserverList(NotificationType type)
      : ObserverListBase<ObserverType>(type) {}

  ~ObserverList() {
    if (check_empty) {
      ObserverListBase<ObserverType>::Compact();
      CHECK_EQ(ObserverListBase<ObserverType>::size(), 0U)
          << "observer list destroyed with observers still registered";
    }
  }

  bool might_have_observers() const {
    return ObserverListBase<ObserverType>::size() != 0;
  }
};

}  // namespace base

#define FOR_EACH_OBSERVER(ObserverType, observer_list, func)        \
  do {                                                              \
    if ((observer_list).might_have_observers()) {                   \
      typename ::base::ObserverListBase<ObserverType>::Iterator     \
          it_inside_observer_macro(&observer_list);                 \
      ObserverType* obs;                                            \
      while ((obs = it_inside_observer_macro.GetNext()) != nullptr) \
        obs->func;                                                  \
    }                                                               \
  } while (0)

#endif  // BASE_OBSERVER_LIST_H_
